// Watching spools and directories for applications that land in them.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "reader/spool.h"

namespace vok {

// Watches each directory of `dirs` and the directories one level down in it
// (inotify), and calls `landed` once for each application file that is
// renamed into place or written and closed there after the watch began, a
// session directory made after it included. Ends with 0 on SIGTERM or SIGINT,
// or with 1 when it cannot watch (said on `err`) or `landed` returns false
// (the output could not be written).
int follow(const std::vector<std::string>& dirs, const std::function<bool(const Input&)>& landed,
           std::ostream& err);

}  // namespace vok
