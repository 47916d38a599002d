// The bytes that send a terminfo string, as the library sends it: tputs
// drops the padding an entry writes into its strings (the VT100's $<50>),
// which sent as they stand would show as text, or puts the pad bytes that the
// terminal whose entry is set up must have.
#pragma once

#include <string>

namespace vok {

// `capability` as sent; empty for an empty one.
std::string as_sent(const std::string& capability);

// The parametrised `capability` (cup, ech, setaf ...) expanded by tiparm
// with `p1` and `p2`, as sent; empty for an empty one.
std::string as_sent(const std::string& capability, int p1, int p2 = 0);

}  // namespace vok
