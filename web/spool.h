// The spool, laid out as the SSH wrapper lays out its applicants' directory:
// a directory of its own for each session, named after its start, and one
// line a session in sessions.log.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

namespace vok::web {

using Clock = std::chrono::system_clock;

// 2026-12-24T13:45:01Z
std::string utc_time(Clock::time_point t);

class Spool {
 public:
  explicit Spool(std::filesystem::path root);

  // SPOOL/20261224-134501-Xa81Qz, private to the server; throws on failure.
  std::filesystem::path new_session_dir(Clock::time_point start) const;
  // One line, appended in one write so that lines never mix.
  void log(Clock::time_point start, Clock::time_point end, const std::filesystem::path& dir,
           const std::string& address, const std::string& outcome) const;
  // The directory goes when the session left nothing in it.
  static void remove_if_empty(const std::filesystem::path& dir);

  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

}  // namespace vok::web
