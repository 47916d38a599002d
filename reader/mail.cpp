#include "reader/mail.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace vok {

namespace {

// A header line's encoded words hold this many bytes of text each, so that
// none is longer than RFC 2047's 75 characters.
constexpr std::size_t kEncodedBytes = 45;

std::string base64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 3; ++k)
      v = v << 8 | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    for (std::size_t k = 0; k < 4; ++k) out += k <= n ? kDigits[(v >> (18 - 6 * k)) & 63] : '=';
  }
  return out;
}

// UTF-8 text as encoded words, one a line, cut between characters.
std::string encoded_words(std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    std::size_t n = std::min(kEncodedBytes, utf8.size());
    while (n < utf8.size() && n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
    if (!out.empty()) out += "\n ";
    out += "=?UTF-8?B?";
    out += base64(utf8.substr(0, n));
    out += "?=";
    utf8.remove_prefix(n);
  }
  return out;
}

std::string subject(const Entry& e) {
  if (e.app == nullptr) return "VoK application damaged: " + e.shown;
  const std::string handle = header_detail(*e.app, "handle");
  const std::string name = header_detail(*e.app, "name");
  std::string words;
  for (const Block& b : e.app->blocks) {
    if (b.section == nullptr) continue;
    if (!words.empty()) words += ", ";
    words += position_word(*b.section);
  }
  const std::string who = !handle.empty() ? handle : !name.empty() ? name : "no name";
  return "VoK application from " + who + (words.empty() ? "" : " (" + words + ")");
}

}  // namespace

bool plain_address(std::string_view address) {
  const std::size_t at = address.find('@');
  if (address.empty() || address.front() == '-' || at == 0 || at == std::string_view::npos ||
      at + 1 == address.size() || address.find('@', at + 1) != std::string_view::npos)
    return false;
  for (const char c : address)
    if (c <= ' ' || c >= 127 || c == ',' || c == '<' || c == '>' || c == '"' || c == '\\') return false;
  return true;
}

std::string mail_for(const Entry& e, std::string_view to) {
  std::string body = e.app != nullptr ? text_block(e) : e.shown + ": " + e.error + "\n";
  return "To: " + std::string(to) + "\nSubject: " + encoded_words(subject(e)) +
         "\nMIME-Version: 1.0\nContent-Type: text/plain; charset=UTF-8\nContent-Transfer-Encoding: 8bit\n"
         "Auto-Submitted: auto-generated\n\n" +
         body;
}

std::string send_mail(std::string_view message, std::string_view to, const char* sendmail) {
  int pipe_fds[2];
  if (::pipe2(pipe_fds, O_CLOEXEC) != 0) return std::string("cannot start sendmail: ") + std::strerror(errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipe_fds[0], STDIN_FILENO);
  const std::string recipient(to);
  // -oi: a line of one dot is text, not the end; the recipient after "--".
  std::vector<char*> argv{const_cast<char*>(sendmail), const_cast<char*>("-oi"), const_cast<char*>("--"),
                          const_cast<char*>(recipient.c_str()), nullptr};
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, sendmail, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipe_fds[0]);
  if (spawned != 0) {
    ::close(pipe_fds[1]);
    return std::string("cannot start ") + sendmail + ": " + std::strerror(spawned);
  }
  std::string why;
  for (std::size_t at = 0; at < message.size();) {
    const ssize_t n = ::write(pipe_fds[1], message.data() + at, message.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      why = std::string("cannot write to sendmail: ") + std::strerror(errno);
      break;
    }
    at += static_cast<std::size_t>(n);
  }
  ::close(pipe_fds[1]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (!why.empty()) return why;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  return WIFEXITED(status) ? "sendmail ended with status " + std::to_string(WEXITSTATUS(status))
                           : "sendmail ended by signal " + std::to_string(WTERMSIG(status));
}

}  // namespace vok
