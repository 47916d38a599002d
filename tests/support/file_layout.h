// The application file's header as the tests know it, written out by hand
// from the format's description and apart from the program's own table:
// the title, each detail's label and stored width in order, the rule under
// them. Every test that builds a header, counts where a detail starts or
// how long the header is takes it from here; the Python tests read the
// same facts from file_layout.json, written from this at build time.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vok::file_layout {

inline constexpr std::string_view kLineEnd = "\r\n";

// The title line: blanks, then the title.
inline constexpr std::size_t kTitleIndent = 15;
inline constexpr std::string_view kTitle = "VoK aPPLiCaTioN FoRM... Ya THiNK Ya GooD eNUF eH?";
// Where the title line's line end starts.
inline constexpr std::size_t kTitleEnd = kTitleIndent + kTitle.size();

// One personal detail: its label, the name the program gives it, and its
// stored width (the text, then zero bytes up to it).
struct Detail {
  std::string_view label;
  std::string_view name;
  std::size_t width;
};

// In the order they stand, each on a line of its own after a blank line.
inline constexpr std::array kDetails{
    Detail{"Name: ", "name", 27},
    Detail{"Handle: ", "handle", 27},
    Detail{"Age: ", "age", 5},
};

// After a blank line, the header ends in a rule of dashes, with no line end.
inline constexpr std::size_t kRuleWidth = 79;

// The format keeps at least this many zero bytes after a text the program
// writes (a file from elsewhere may fill the whole width).
inline constexpr std::size_t kLeastPadding = 3;

// Where the detail `name`'s stored text starts in the file.
constexpr std::size_t detail_at(std::string_view name) {
  std::size_t at = kTitleEnd + 2 * kLineEnd.size();
  for (const Detail& detail : kDetails) {
    at += detail.label.size();
    if (detail.name == name) return at;
    at += detail.width + kLineEnd.size();
  }
  throw std::invalid_argument("the header has no such detail");
}

constexpr const Detail& detail(std::string_view name) {
  for (const Detail& each : kDetails)
    if (each.name == name) return each;
  throw std::invalid_argument("the header has no such detail");
}

// How many characters the detail `name` holds: its width less the padding
// the program keeps.
constexpr std::size_t capacity(std::string_view name) { return detail(name).width - kLeastPadding; }

// The header's length in bytes.
constexpr std::size_t header_size() {
  std::size_t size = kTitleEnd + 2 * kLineEnd.size();
  for (const Detail& detail : kDetails) size += detail.label.size() + detail.width + kLineEnd.size();
  return size + kLineEnd.size() + kRuleWidth;
}

// The header with these answers, in the order of kDetails. Stored: each
// text zero-padded to its width and CR LF between lines, as the file holds
// it; else as the reader prints it, unpadded, with "\n".
enum class Form { Stored, Printed };
inline std::string header(const std::array<std::string_view, kDetails.size()>& answers, Form form = Form::Stored) {
  const std::string_view line_end = form == Form::Stored ? kLineEnd : "\n";
  std::string out = std::string(kTitleIndent, ' ') + std::string(kTitle);
  out.append(line_end).append(line_end);
  for (std::size_t i = 0; i < kDetails.size(); ++i) {
    if (answers[i].size() > kDetails[i].width)
      throw std::invalid_argument(std::string(kDetails[i].name) + " is wider than its field");
    out.append(kDetails[i].label).append(answers[i]);
    if (form == Form::Stored) out.append(kDetails[i].width - answers[i].size(), '\0');
    out.append(line_end);
  }
  out.append(line_end);
  return out + std::string(kRuleWidth, '-');
}

}  // namespace vok::file_layout
