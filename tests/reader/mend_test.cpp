// Files that mail or FTP mangled on their way: each read back to the answers
// of the file as written, with what was mended named; and the damage that
// no mending may hide, refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/mend.h"
#include "reader/render.h"
#include "tests/reader/file_bytes.h"
#include "tests/support/expected_sections.h"

namespace vok {

namespace {

std::string replaced(std::string s, std::string_view from, std::string_view to) {
  for (std::size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
  return s;
}

std::string without_zeros(std::string s) { return replaced(std::move(s), std::string(1, '\0'), ""); }
std::string zeros_as_blanks(std::string s) { return replaced(std::move(s), std::string(1, '\0'), " "); }
std::string lf_line_ends(std::string s) { return replaced(std::move(s), "\r\n", "\n"); }

// Built when a test runs: the expected sections' own constants are made by then.
std::string written_file() {
  return expected::header("Ann Example", "AcidByte", "17") +
    expected::coder_section(Given{{{"otherlang", "Perl and C--"}, {"otherprogs", "a 4k intro"}}, {"basic", "demos"}}) +
    expected::txt_section(Given{{{"other", "poems"}}, {}});
}
constexpr const char* kLf = "line ends LF instead of CR LF";
constexpr const char* kStripped = "zero padding stripped";
constexpr const char* kBlanks = "zero padding turned into blanks";
constexpr const char* kDosEnd = "a DOS end-of-file mark (Ctrl-Z) after the last section";

TEST(Mended, MangledFilesReadBackToTheAnswersWritten) {
  const std::string kWritten = written_file();
  const auto written = parse_application(kWritten);
  ASSERT_TRUE(std::holds_alternative<Application>(written)) << describe(kWritten, std::get<Mismatch>(written));
  const std::string answers = as_json("f", std::get<Application>(written));
  const std::string signature = "\r\n-- \r\nAnn, sent from my BBS\r\n";
  const struct {
    const char* what;
    std::string bytes;
    std::vector<std::string> repairs;
  } cases[] = {
      {"LF for CR LF", lf_line_ends(kWritten), {kLf}},
      {"a DOS end-of-file mark", kWritten + "\x1a", {kDosEnd}},
      {"two of them", kWritten + "\x1a\x1a", {kDosEnd}},
      {"a mail signature", kWritten + signature, {std::to_string(signature.size()) + " bytes of text after the last section"}},
      {"a line end a mailer added", kWritten + "\r\n", {"2 bytes of text after the last section"}},
      {"the zero padding stripped", without_zeros(kWritten), {kStripped}},
      {"the zero padding turned into blanks", zeros_as_blanks(kWritten), {kBlanks}},
      {"all at once", without_zeros(lf_line_ends(kWritten)) + "\x1a", {kLf, kStripped, kDosEnd}},
      {"LF and blanks", zeros_as_blanks(lf_line_ends(kWritten)), {kLf, kBlanks}},
  };
  for (const auto& c : cases) {
    const Reading r = read_application(c.bytes);
    ASSERT_TRUE(std::holds_alternative<Application>(r.result)) << c.what << ": " << describe(c.bytes, r);
    EXPECT_EQ(as_json("f", std::get<Application>(r.result)), answers) << c.what;
    EXPECT_EQ(r.repairs, c.repairs) << c.what;
  }
}

TEST(Mended, DamageThatMendingWouldHideIsRefused) {
  const std::string h = expected::header("Ann", "Byte", "17");
  const std::string coder = expected::coder_section(Given{});
  const std::string after = "\r\nthanks\r\n";
  const std::string title_line_end = "offset " + std::to_string(file_layout::kTitleEnd) + ": expected ";
  // Where the pieces stand: the coder section after the header, "No" for
  // its first tick box, the 'e' of its title, a cut inside its opening.
  const std::size_t coder_end = h.size() + coder.size();
  const std::size_t basic = answer_at(coder, "Basic : ");
  const std::size_t no_size = std::string_view("No").size();
  const std::size_t title_e = coder.find('e');
  const std::size_t opening_cut = 8;
  const struct {
    const char* what;
    std::string bytes;
    std::string message;  // the start of the complaint
  } cases[] = {
      // Where it stops with LF line ends: where the tick box "Yse" stands
      // once the CRs before it are gone.
      {"a tick box misspelt in a mangled file",
       lf_line_ends(h + coder.substr(0, basic) + "Yse" + coder.substr(basic + no_size)),
       title_line_end + "a line end (CR LF) in the header, found LF (with LF line ends for CR LF it stops "
           "matching at offset " + std::to_string(lf_line_ends(h + coder.substr(0, basic)).size()) + ")"},
      {"a section cut short after the last one", h + coder + coder.substr(0, 30),
       "offset " + std::to_string(coder_end) + ": expected the end of the file or "},
      // The line end that opens every section matches; the text after it does not.
      {"a second section's title in the text after",
       h + coder + after + expected::musician_section(Given{}).substr(2, 30),
       "offset " + std::to_string(coder_end + file_layout::kLineEnd.size()) + ": expected the opening of "},
      {"a section whose title was damaged, closed by its dashes",
       h + coder.substr(0, title_e) + "X" + coder.substr(title_e + 1),
       "offset " + std::to_string(h.size() + title_e) + ": expected 'e' of "},
      {"a file cut inside a section's opening", h + coder.substr(0, opening_cut),
       "offset " + std::to_string(h.size() + opening_cut) + ": expected "},
      // A name or handle may hold the LF of a line end (Ctrl-J types one):
      // with the padding gone it cannot be told where the name ends.
      {"a line end that may be typed, with no padding to place it",
       without_zeros(lf_line_ends(expected::header("A\nHandle: B", "C", "1"))), title_line_end},
  };
  for (const auto& c : cases) {
    const Reading r = read_application(c.bytes);
    ASSERT_TRUE(std::holds_alternative<Mismatch>(r.result)) << c.what;
    EXPECT_EQ(describe(c.bytes, r).rfind(c.message, 0), 0u) << c.what << ": " << describe(c.bytes, r);
  }
  const std::string ambiguous = without_zeros(lf_line_ends(expected::header("A\nHandle: B", "C", "1")));
  EXPECT_NE(describe(ambiguous, read_application(ambiguous)).find("(it could be mended in more than one way, so it is not)"),
            std::string::npos);
}

TEST(Mended, APartOfALongerFileIsNeverMended) {
  const Reading r = read_application(written_file() + "\x1a", {}, false);
  EXPECT_TRUE(std::holds_alternative<Mismatch>(r.result));
  EXPECT_TRUE(r.repairs.empty());
}

}  // namespace

}  // namespace vok
