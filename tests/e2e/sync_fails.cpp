// sync_fails COMMAND [ARG...]: runs COMMAND with every fsync and fdatasync
// failing with EIO, as a disk that fails at the flush makes them. Status 125
// when the failure cannot be arranged here, 127 when COMMAND cannot be run.
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "tests/support/failing_sync.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: sync_fails COMMAND [ARG...]\n", stderr);
    return 125;
  }
  if (!vok::make_sync_fail(EIO)) {
    std::perror("sync_fails: no syscall filter here");
    return 125;
  }
  ::execv(argv[1], argv + 1);
  std::perror("sync_fails: cannot run the command");
  return 127;
}
