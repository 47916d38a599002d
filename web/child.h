// The form in a pseudo-terminal of 80 x 25 of its own: the program leads the
// terminal's session, so closing the master side hangs it up as a dropped
// line would.
#pragma once

#include <sys/types.h>

#include <filesystem>

namespace vok::web {

struct Child {
  pid_t pid = -1;
  int master = -1;  // non-blocking, close-on-exec
  // The read end of the pipe that the form gets as descriptor 3: when it
  // cannot write its file, it passes the file's bytes here instead.
  // Non-blocking, close-on-exec.
  int handoff = -1;
};

// Starts `program` (a path) in `dir`, with `tmpdir` (an absolute path) as
// the TMPDIR where it keeps its file when it can neither write it in `dir`
// nor pass it on; throws on failure.
Child start_form(const std::filesystem::path& program, const std::filesystem::path& dir,
                 const std::filesystem::path& tmpdir);

// `name` as execvp would find it on PATH, or empty.
std::filesystem::path find_program(const std::filesystem::path& name);

}  // namespace vok::web
