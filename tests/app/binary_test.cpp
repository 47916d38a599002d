#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cp437.h"
#include "expected_sections.h"
#include "form_cases.h"
#include "pty_session.h"
#include "screen_text.h"
#include "temp_dir.h"

namespace {

const std::string kQuestionLine =
    std::string(28, ' ') + "eVeRYTHiNG oK? [Y/N]" + std::string(32, ' ');

// Keys that toggle the first box of the form, pass the others with Enter and
// type a few characters into every field; `given` gets what they answer.
std::string answers(const FormCase& form, std::size_t seed, Given& given) {
  std::string keys;
  bool first_box = true;
  for (const StepCase& step : form.steps) {
    for (const BoxCase& b : step.boxes) {
      if (first_box) {
        keys += ' ';
        if (!given.ticked.erase(b.flag)) given.ticked.insert(b.flag);
      }
      first_box = false;
      keys += '\r';
    }
    for (const LineCase& line : step.lines) {
      const std::string text =
          sample_text(seed++, std::min<std::size_t>(5, static_cast<std::size_t>(line.capacity)));
      // Typed as a person types it: each character in UTF-8.
      for (unsigned char c : text) keys += cp437::glyph_utf8(c);
      keys += '\r';
      given.texts[line.field] = text;
    }
  }
  return keys;
}

int colour(const PtySession& pty, int x, int y) { return vt::dos_colour(pty.cell(x, y).fg); }

TEST(Binary, OneApplicantAppliesForEveryPositionInARealTerminal) {
  TempDir dir;
  PtySession pty(VOK_APP_BINARY);
  PtyOptions options;
  options.cwd = dir.path();
  pty.start(options);
  // Keys typed before the program has the terminal in raw mode would be lost.
  ASSERT_TRUE(pty.wait_for([&] { return !pty.output().empty(); }));

  // 'P' reads as cursor down in the choice of positions.
  pty.send(" Ann\rAcidByte\r17\r555-0134\r");
  pty.send(" P P P P P \r");

  std::string file = expected::header("Ann", "AcidByte", "17");
  for (const FormCase& form : form_cases()) {
    Given given;
    // The question in red with the cursor after it, and every field's text in
    // its colour.
    const auto asking = [&] {
      if (pty.row_text(24) != kQuestionLine || colour(pty, 29, 24) != 4 ||
          pty.screen().cursor_x() != 49 || pty.screen().cursor_y() != 24)
        return false;
      for (const LineCase& line : form.lines()) {
        const std::string typed = given.text(line.field);
        std::string shown;
        for (unsigned char c : typed) shown += cp437::glyph_utf8(c);
        if (typed.empty()) continue;
        const int last = line.x + static_cast<int>(typed.size()) - 1;
        if (pty.screen().row_text(line.y, line.x, last) != shown) return false;
        if (colour(pty, line.x, line.y) != line.colour) return false;
      }
      return true;
    };
    if (form.name == "coder") {
      // A first filling, refused; the flags stay as it left them.
      pty.send(answers(form, 40, given));
      ASSERT_TRUE(pty.wait_for(asking)) << form.name << " refused";
      pty.send("n");
      ASSERT_TRUE(pty.wait_for([&] { return !asking(); })) << form.name;
    }
    pty.send(answers(form, static_cast<std::size_t>(10 * form.position), given));
    ASSERT_TRUE(pty.wait_for(asking)) << form.name;
    pty.send("Y");
    file += form.section(given);
  }
  ASSERT_TRUE(pty.wait_exit());
  EXPECT_EQ(pty.exit_status(), 0);

  // The closing message stays on the screen after the program has ended.
  EXPECT_TRUE(pty.row_text(1).starts_with("Writing the application file to Vok-App.Txt "));
  EXPECT_TRUE(pty.row_text(2).starts_with(
      "Now go upload Vok-App.Txt to the specified BBS's, or email it to the right"));
  EXPECT_TRUE(pty.row_text(3).starts_with(
      "people! (If you're uploading it - zip it as Vok-Apxx.Zip, where the xx are"));
  EXPECT_TRUE(pty.row_text(4).starts_with("your initials..) "));
  EXPECT_EQ(colour(pty, 1, 2), 12);
  EXPECT_TRUE(pty.modes_restored());

  const std::string got = dir.read("Vok-App.Txt");
  const std::size_t differs = static_cast<std::size_t>(
      std::mismatch(got.begin(), got.end(), file.begin(), file.end()).first - got.begin());
  EXPECT_EQ(got.size(), file.size());
  EXPECT_EQ(differs, got.size()) << printable(got.substr(differs, 60))
                                 << " where the file should have "
                                 << printable(file.substr(differs, 60));
}

}  // namespace
