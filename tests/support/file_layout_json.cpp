// Writes the header's description (file_layout.h) as JSON, for the tests
// written in Python: file_layout.py reads it.
#include <fstream>
#include <iostream>
#include <string>

#include "tests/support/file_layout.h"

namespace {

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vok::file_layout;
  if (argc != 2) {
    std::cerr << "usage: file_layout_json OUTPUT\n";
    return 2;
  }
  std::ofstream out(argv[1]);
  out << "{\"title_indent\": " << kTitleIndent << ", \"title\": " << quoted(kTitle) << ",\n \"details\": [";
  for (std::size_t i = 0; i < kDetails.size(); ++i)
    out << (i ? ", " : "") << "{\"label\": " << quoted(kDetails[i].label) << ", \"name\": " << quoted(kDetails[i].name)
        << ", \"width\": " << kDetails[i].width << "}";
  out << "],\n \"rule_width\": " << kRuleWidth << ", \"header_size\": " << header_size() << "}\n";
  return out ? 0 : 1;
}
