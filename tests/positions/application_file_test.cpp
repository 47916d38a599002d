#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "positions/coder.h"
#include "positions/positions.h"
#include "positions/txt.h"
#include "positions/vga.h"
#include "tests/support/expected_sections.h"
#include "tests/support/screen_text.h"
#include "tests/support/typed_field.h"

namespace vok {

namespace {

Answers applicant(const std::vector<Flag>& ticked) {
  Answers a{kAnswerPlan};
  a.store_limits();
  typed(a, details::name, "Ann");
  typed(a, details::age, "17");
  typed(a, coder::otherlang, "Pascal");
  for (Flag f : ticked) a.flag(f) = 1;
  return a;
}

TEST(ApplicationFile, WithNoPositionIsTheHeaderAlone) {
  EXPECT_EQ(printable(application_file(applicant({}))),
            printable(expected::header("Ann", "", "17")));
}

// The sections stand coder, musician, ANSI, VGA, distro, text file writer,
// whatever order the flags were set in.
TEST(ApplicationFile, HoldsTheTickedSectionsInTheirFixedOrder) {
  Given g;
  g.texts["otherlang"] = "Pascal";
  const std::string want = expected::header("Ann", "", "17") + expected::coder_section(g) +
                           expected::vga_section(g) + expected::txt_section(g);
  EXPECT_EQ(printable(application_file(applicant({txt::txts, coder::cod, vga::vgag}))),
            printable(want));
}

TEST(ApplicationFile, WritingItAgainGivesTheSameBytes) {
  const Answers a = applicant({kPositionFlags.begin(), kPositionFlags.end()});
  const std::string first = application_file(a);
  EXPECT_EQ(printable(application_file(a)), printable(first));
}

}  // namespace

}  // namespace vok
