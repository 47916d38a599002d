// The bytes each position's section must hold, built by hand from the file
// format's write tables, for comparing with what the program writes.
#pragma once

#include <map>
#include <set>
#include <string>

namespace vok {

// What an applicant gave: the text of each field and the flags that are 1,
// by the names the program gives them. A field not named is empty.
struct Given {
  std::map<std::string, std::string> texts;
  std::set<std::string> ticked;

  std::string text(const std::string& field) const;
  bool is_ticked(const std::string& flag) const { return ticked.count(flag) != 0; }
};

namespace expected {

// The header (tests/support/file_layout.h), each answer leaving room for
// the padding the program keeps.
std::string header(const std::string& name, const std::string& handle, const std::string& age);

std::string coder_section(const Given& g);
std::string musician_section(const Given& g);
std::string ansi_section(const Given& g);
std::string vga_section(const Given& g);
std::string distro_section(const Given& g);
std::string txt_section(const Given& g);

}  // namespace expected

}  // namespace vok
