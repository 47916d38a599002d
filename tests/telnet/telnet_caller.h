// A caller's telnet client, as the tests' own: the program started on one end
// of a socket pair (as inetd or a board gives it a connection), the client
// on the other answering the server's offers as SyncTERM does (its terminal
// type, its window by NAWS, BINARY both ways), reading the output in the
// terminal's character set into a terminal emulator, and typing as such a
// terminal does.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "terminal/line.h"
#include "tests/support/keys_and_screen.h"
#include "tests/support/vterm_screen.h"

namespace vok {

struct CallerOptions {
  std::vector<std::string> args = {"--telnet"};
  std::vector<std::string> env = {"LANG=C.UTF-8"};  // the program's whole environment
  std::filesystem::path cwd;
  std::string terminal_type = "SyncTERM";  // empty: the client refuses to say one
  std::optional<WindowSize> window = WindowSize{80, 25};  // none: the client refuses NAWS
  bool binary = true;          // agrees to BINARY both ways
  bool answers = true;         // false: a raw socket that answers no telnet at all
  std::string enter = "\r";    // what Enter sends: CR, CR LF or CR NUL
  std::string codeset = "CP437";  // what the terminal reads and types
  // It shows bold in ANSI colours 0-7 bright, as the BBS terminals do (the
  // ANSI.SYS entry sends the bright foregrounds as bold).
  bool bold_is_bright = true;
  // The connection on this descriptor of the program (a DOOR32.SYS handle),
  // its standard input and output then /dev/null; -1: on both of them.
  int handle = -1;
};

class TelnetCaller : public KeysAndScreen {
 public:
  explicit TelnetCaller(std::filesystem::path program) : program_(std::move(program)) {}
  ~TelnetCaller() override;

  void start(const CallerOptions& options);
  // Types `bytes` (UTF-8, as the applicant's text is given) as the terminal
  // sends them: in its codeset, 0xFF doubled, Enter as the options say.
  void send(std::string_view bytes) override;
  bool wait_for(const std::function<bool()>& done, Duration timeout = kPatience) override;
  const vt::Screen& screen() const override { return screen_; }

  // The caller's window changes: NAWS says so, and the screen follows.
  void resize(int columns, int rows);
  // The caller hangs up.
  void hang_up();
  bool wait_exit(Duration timeout = kPatience);
  int exit_status() const { return exited_ ? status_ : -1; }
  std::string error_output() const;

  // What the server sent, commands and all.
  const std::string& received() const { return received_; }
  // The terminal's bytes among it, the commands taken out.
  const std::string& data() const { return data_; }
  // The server's commands among it (IAC and what follows), in order.
  const std::vector<std::string>& commands() const { return commands_; }

 private:
  void read_some(int timeout_ms);
  void take(std::string_view bytes);
  void answer(std::uint8_t verb, std::uint8_t option);
  void subnegotiation();
  void write_raw(std::string_view bytes);
  std::string window_bytes() const;
  void check_child();

  std::filesystem::path program_;
  CallerOptions options_;
  vt::Screen screen_{80, 25};
  int socket_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = -1;
  std::filesystem::path errors_;
  std::string received_, data_;
  std::vector<std::string> commands_;
  // The client's reading of the server's bytes.
  enum class State { Data, Iac, Option, Sub, SubIac } state_ = State::Data;
  std::uint8_t verb_ = 0;
  std::string sub_;
  std::string command_;
};

}  // namespace vok
