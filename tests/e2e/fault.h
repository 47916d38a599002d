// A run in a real terminal, in a directory that holds an earlier application
// file, for trying what can go wrong: the earlier file must stay as it was.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/checks.h"
#include "tests/support/expected_sections.h"
#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"

namespace vok {

class Fault : public testing::Test {
 protected:
  void SetUp() override { dir.write("Vok-App.Txt", kEarlierApplication); }

  PtyOptions options() {
    PtyOptions o;
    o.cwd = dir.path();
    return o;
  }

  void expect_earlier_file_alone() {
    EXPECT_EQ(dir.listing(), "Vok-App.Txt");
    EXPECT_EQ(dir.read("Vok-App.Txt"), kEarlierApplication);
  }

  // The coder's answers with "Pascal" for other languages, nothing else.
  static std::string pascal_application() {
    Given given;
    given.texts["otherlang"] = "Pascal";
    return empty_application() + expected::coder_section(given);
  }

  TempDir dir;
  PtySession app{VOK_APP_PATH};
};

}  // namespace vok
