// A case's description as a test name: letters and digits kept, anything
// else an underscore.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace vok {

inline std::string case_name(std::string_view what) {
  std::string name(what);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

}  // namespace vok
