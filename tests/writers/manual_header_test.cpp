// The manual page's account of the header, its prose and its hex dump, held
// byte for byte against the tests' description of the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/file_layout.h"

namespace vok {

namespace {

std::vector<std::string> page_lines() {
  std::ifstream in(VOK_APP_PAGE);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The text as groff has it: a hyphen is "\-".
std::string unescaped(std::string text) {
  for (std::size_t at; (at = text.find("\\-")) != std::string::npos;) text.erase(at, 1);
  return text;
}

TEST(ManualPage, ItsWordsOnTheHeaderAreTheFormats) {
  using namespace file_layout;
  std::string page;
  for (const std::string& line : page_lines()) page += line + '\n';
  std::string details;
  for (const Detail& detail : kDetails)
    details += ".RB \\(lq \"" + std::string(detail.label) + "\" \\(rq\nand the " + std::string(detail.name) + " in " +
               std::to_string(detail.width) + " bytes" + (detail.name == kDetails.back().name ? "" : ",\n");
  const std::string size = std::to_string(header_size());
  const std::string said[] = {
      "The file begins with a " + size + "\\-byte header: " + std::to_string(kTitleIndent) +
          " blanks and the title\n.RB \\(lq \"" + std::string(kTitle) + "\" \\(rq,\na blank line,\n" + details +
          ", a blank line, and " + std::to_string(kRuleWidth) + " hyphens.",
      "gets the " + size + "\\-byte header alone",
  };
  for (const std::string& words : said) EXPECT_NE(page.find(words), std::string::npos) << "not in the page:\n" << words;
}

// The dump of "Jo Bloggs", "J0B", 17: every byte, its offset and its glyph.
TEST(ManualPage, ItsHexDumpIsTheHeaderByteForByte) {
  const std::string want = file_layout::header({"Jo Bloggs", "J0B", "17"});
  const auto lines = page_lines();
  auto line = std::find(lines.begin(), lines.end(), "$ xxd Vok\\-App.Txt");
  ASSERT_NE(line, lines.end()) << "no dump in the page";
  std::string dumped;
  for (++line; line != lines.end() && *line != ".EE"; ++line) {
    SCOPED_TRACE(*line);
    // OFFSET: eight groups of four hex digits, two blanks, the glyphs.
    char offset[9] = {};
    ASSERT_GE(line->size(), 51u);
    line->copy(offset, 8);
    EXPECT_EQ(std::stoul(offset, nullptr, 16), dumped.size());
    std::string row;
    std::istringstream hex(line->substr(10, 39));
    for (std::string group; hex >> group;)
      for (std::size_t i = 0; i + 1 < group.size(); i += 2) row += static_cast<char>(std::stoi(group.substr(i, 2), nullptr, 16));
    std::string glyphs;
    for (const char byte : row) glyphs += byte >= 0x20 && byte < 0x7f ? byte : '.';
    // The page keeps no blank at the end of a line.
    glyphs.erase(glyphs.find_last_not_of(' ') + 1);
    EXPECT_EQ(unescaped(line->substr(51)), glyphs);
    dumped += row;
  }
  EXPECT_TRUE(dumped == want) << "the dump is not the header of that applicant";
  EXPECT_EQ(dumped.size(), file_layout::header_size());
}

}  // namespace

}  // namespace vok
