// The spool, laid out as the SSH wrapper lays out its applicants' directory:
// a directory of its own for each session, named after its start, and one
// line a session in sessions.log.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vok::web {

using Clock = std::chrono::system_clock;

// 2026-12-24T13:45:01Z
std::string utc_time(Clock::time_point t);

class Spool {
 public:
  // sessions.log moves to sessions.log.1 (replacing it) before a line would
  // take it past `log_limit` bytes.
  Spool(std::filesystem::path root, std::uint64_t log_limit);

  // SPOOL/20261224-134501-Xa81Qz, private to the server; throws on failure.
  std::filesystem::path new_session_dir(Clock::time_point start) const;
  // Throws, saying why, unless a session directory can be made and removed.
  void check_sessions_possible() const;
  // Why a new session should not start (less than `min_free` bytes or no
  // inodes left for its directory and file), or nothing.
  std::optional<std::string> short_of_space(std::uint64_t min_free) const;
  // The line log() appends, without its newline.
  static std::string log_line(Clock::time_point start, Clock::time_point end, const std::filesystem::path& dir,
                              const std::string& address, const std::string& outcome);
  // One line, appended in one write so that lines never mix.
  void log(Clock::time_point start, Clock::time_point end, const std::filesystem::path& dir,
           const std::string& address, const std::string& outcome) const;
  // The directory goes when the session left nothing in it.
  static void remove_if_empty(const std::filesystem::path& dir);

  // The session directories a server that was killed left: each empty one
  // is logged as interrupted and removed; the names of those that hold
  // something other than a finished Vok-App.Txt are returned, left alone.
  // Throws when the log cannot be written, leaving the rest for next time.
  std::vector<std::string> sweep_interrupted() const;

  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::uint64_t log_limit_;
};

}  // namespace vok::web
