// A program run in a pseudo-terminal for measuring it: keys written to it, its
// output read with the time each piece arrived, its processor time and peak
// resident memory read from the kernel.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vok {

class PtyProgram {
 public:
  using Clock = std::chrono::steady_clock;
  struct Chunk {
    Clock::time_point at;
    std::string bytes;
  };

  // Starts `command` (a program's path, then its arguments) in `dir` on a
  // terminal of 80 x 25 with `env` alone.
  PtyProgram(const std::vector<std::string>& command, const std::filesystem::path& dir,
             const std::vector<std::string>& env);
  ~PtyProgram();  // a program still running is killed
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  void send(std::string_view bytes);
  // Reads what arrives until `until`; stops early, true, once `stop_after`
  // chunks more have arrived (0: never).
  bool read_until(Clock::time_point until, std::size_t stop_after = 0);
  // Reads until nothing has arrived for `quiet`, or `limit` has passed.
  void read_until_quiet(Clock::duration quiet, Clock::duration limit);
  // Reads until `text` has arrived from chunk `from` on; the chunk it ends
  // in. Throws once `limit` has passed without it.
  std::size_t read_until_text(std::size_t from, std::string_view text, Clock::duration limit);
  // Reads until the program has ended, or `limit` has passed; its exit status.
  int wait_exit(Clock::duration limit);

  const std::vector<Chunk>& output() const { return output_; }
  // The program's processor time so far, user and system.
  Clock::duration cpu_time() const;
  // The most memory the program has had resident, in KiB: as it ended when
  // the kernel let us stop it there, else the most seen while it ran.
  long peak_rss_kib() const { return peak_rss_kib_; }
  bool peak_read_at_exit() const { return peak_at_exit_; }

 private:
  void note_peak_rss();
  void check_child(bool block);

  pid_t pid_ = -1;
  int master_ = -1;
  bool traced_ = false;
  bool ended_ = false;
  int status_ = -1;
  std::vector<Chunk> output_;
  long peak_rss_kib_ = 0;
  bool peak_at_exit_ = false;
};

}  // namespace vok
