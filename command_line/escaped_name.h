// Names from outside (file names, arguments) made safe to print on a terminal.
#pragma once

#include <string>
#include <string_view>

namespace vok {

// `text` with every byte that could drive a terminal or is not UTF-8 written
// as \xNN (two lower-case hex digits): the control characters (C0, DEL and
// the C1 range U+0080 to U+009F) and every byte of a malformed, overlong or
// surrogate sequence. A backslash is doubled, so that the escapes are
// unambiguous. Everything else, printable UTF-8, is kept as it is.
std::string escaped_name(std::string_view text);

}  // namespace vok
