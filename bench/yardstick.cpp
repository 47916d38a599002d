// The least a program can do on the same terminal at the same time, for the
// device benchmark to compare against, so that what the machine adds shows
// apart from what the program adds:
//   vok-bench-yardstick tick MS COUNT   writes a byte at every deadline, MS apart
//   vok-bench-yardstick echo            writes '.' once its terminal is raw, then
//                                       echoes each byte typed until 'q'
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

int tick(long ms, long count) {
  timespec deadline;
  ::clock_gettime(CLOCK_MONOTONIC, &deadline);
  for (long i = 0; i < count; ++i) {
    if (::write(STDOUT_FILENO, "x", 1) != 1) return 1;
    deadline.tv_nsec += ms * 1'000'000;
    deadline.tv_sec += deadline.tv_nsec / 1'000'000'000;
    deadline.tv_nsec %= 1'000'000'000;
    while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) != 0) {
    }
  }
  return 0;
}

int echo() {
  termios raw;
  if (::tcgetattr(STDIN_FILENO, &raw) != 0) return 1;
  ::cfmakeraw(&raw);
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0 || ::write(STDOUT_FILENO, ".", 1) != 1) return 1;
  char c;
  while (::read(STDIN_FILENO, &c, 1) == 1 && c != 'q')
    if (::write(STDOUT_FILENO, &c, 1) != 1) return 1;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "tick") == 0) return tick(std::atol(argv[2]), std::atol(argv[3]));
  if (argc == 2 && std::strcmp(argv[1], "echo") == 0) return echo();
  return 2;
}
