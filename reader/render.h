// A read application turned into what the reader prints.
#pragma once

#include <string>
#include <string_view>

#include "reader/parse.h"

namespace vok {

// The file as a person reads it: code page 437 decoded, each field without
// its padding, CR LF as "\n". No line end is added after the last line.
std::string as_text(const Application& app);

// One JSON object on one line: "file", the header's answers under their
// field names, "positions" (the position flags of the sections present) and
// "sections", each under its position flag's name with its answers by name.
std::string as_json(std::string_view file, const Application& app);

}  // namespace vok
