// The vok-app-read command: options and file names in, text or JSON out.
#pragma once

#include <ostream>
#include <span>
#include <string>

#include "reader/parse.h"

namespace vok {

inline constexpr const char* kReaderName = "vok-app-read";

// Reads every file named in `args` (the arguments after the program's name)
// and prints it on `out`; complaints go to `err`. Returns the exit status:
// 0 when every file was read, 1 when any was not, 2 for a usage error.
int read_applications(std::span<const std::string> args, std::ostream& out, std::ostream& err,
                      const Layout& layout = {});

}  // namespace vok
