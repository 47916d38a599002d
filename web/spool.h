// The spool, laid out as the SSH wrapper lays out its applicants' directory:
// a directory of its own for each session, named after its start, and one
// line a session in sessions.log. Any number of servers may share one: each
// live session's directory names its server, the log turns over under a
// lock, and the downloads offered are kept in the spool for all of them.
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

// What a start found in the spool.
struct Sweep {
  std::vector<std::string> swept;  // left empty by a server that is gone: logged and removed
  std::vector<std::string> kept;   // something in it but no finished Vok-App.Txt: left as it is
};

class Spool {
 public:
  // sessions.log moves to sessions.log.1 (replacing it) before a line would
  // take it past `log_limit` bytes.
  Spool(std::filesystem::path root, std::uint64_t log_limit);

  // SPOOL/20261224-134501-Xa81Qz, private to the server, holding the file
  // that names this server as its owner from the moment it appears; throws
  // on failure.
  std::filesystem::path new_session_dir(Clock::time_point start) const;
  // Throws, saying why, unless a session directory can be made and removed.
  void check_sessions_possible() const;
  // Why a new session should not start (less than `min_free` bytes or no
  // inodes left for its directory and file), or nothing.
  std::optional<std::string> short_of_space(std::uint64_t min_free) const;
  // The line log() appends, without its newline.
  static std::string log_line(Clock::time_point start, Clock::time_point end, const std::filesystem::path& dir,
                              const std::string& address, const std::string& outcome);
  // One line, appended in one write so that lines never mix, under the
  // log's lock so that no server's turnover loses another's lines.
  void log(Clock::time_point start, Clock::time_point end, const std::filesystem::path& dir,
           const std::string& address, const std::string& outcome) const;
  // The session is over: the directory is nobody's any more, and goes when
  // the session left nothing in it.
  static void remove_if_empty(const std::filesystem::path& dir);

  // The session directories whose server is gone (a process of this
  // machine that no longer runs, or a directory that names none): each
  // empty one is logged as interrupted and removed; one that holds
  // something other than a finished Vok-App.Txt is left alone, and one
  // whose owner died is logged once as interrupted. Directories of live
  // servers and of other machines are not touched. Throws when the log
  // cannot be written, leaving the rest for next time.
  Sweep sweep_interrupted() const;

  // SPOOL/rescue, absolute: the forms' TMPDIR, where a form keeps its file
  // when it can neither write it in its directory nor pass it on.
  std::filesystem::path rescue_dir() const;
  // The rescue folder made, or made private, to this server; the names of
  // the files in it. Throws when it is not the server's own.
  std::vector<std::string> prepare_rescue() const;
  // `bytes` as SPOOL/rescue/NAME.Txt for the session directory `dir`, or
  // nothing when the spool cannot take them.
  std::optional<std::filesystem::path> rescue(const std::filesystem::path& dir, const std::string& bytes) const;
  // A download of `file` (in the spool) under `token` that any server on
  // the spool serves until `expires`; false when the spool cannot keep it.
  bool offer(const std::string& token, const std::filesystem::path& file, Clock::time_point expires) const;
  // The file behind `token`, if it was offered and has not expired.
  std::optional<std::filesystem::path> offered(const std::string& token, Clock::time_point now) const;
  // Offers that have expired go.
  void forget_expired(Clock::time_point now) const;

  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
  std::uint64_t log_limit_;
};

// A token as the downloads are named: 64 hexadecimal digits.
bool is_download_token(const std::string& token);

}  // namespace vok::web
