#include <sys/stat.h>
#include <syslog.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <new>
#include <sstream>

#include "answers/answers.h"
#include "app/door_farewell.h"
#include "app/options.h"
#include "app/run.h"
#include "app/standard_descriptors.h"
#include "positions/positions.h"
#include "command_line/escaped_name.h"
#include "console/console.h"
#include "door/drop_file.h"
#include "telnet/negotiation.h"
#include "terminal/charset/encoding_choice.h"
#include "terminal/terminal_device.h"
#include "terminal/tty/capabilities.h"
#include "writers/commit_file.h"

namespace {

constexpr int kTerminalUnfit = 2;
constexpr int kInputOrOutputEnded = 74;
constexpr int kSystemFailure = 71;
constexpr int kDropFileUnfit = 65;

int say(const std::string& lines, const char* last, int status) {
  std::cerr << lines << vok::kProgramName << ": " << last << '\n';
  return status;
}

// Where the form's terminal is, and what is known of it beside its descriptors.
struct Connection {
  int in_fd = STDIN_FILENO;
  int out_fd = STDOUT_FILENO;
  bool telnet = false;
  std::optional<vok::DropFile> door;
};

bool is_socket(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode);
}

// A caller who has not said a terminal type, and a door's caller whatever
// TERM says, has the terminal of the boards: ANSI.SYS's, in code page 437.
constexpr const char* kBoardTerminal = "ansi";

}  // namespace

int main(int argc, char** argv) {
  using namespace vok;  // main alone stands outside the program's namespace
  // Help, the version and a usage error are answered before the terminal is touched.
  const CommandLine command = parse_command_line({argv + 1, argv + argc});
  if (const std::optional<int> status = answer_at_once(command, std::cout, std::cerr)) return *status;

  ClosedAtStart closed;
  try {
    closed = hold_standard_descriptors();
  } catch (const std::exception& e) {
    return say("", e.what(), kSystemFailure);
  }
  Connection connection;
  if (command.door) {
    const DropReading reading = read_drop_file(*command.door);
    if (!reading.drop) return say("", reading.problem.c_str(), reading.status);
    connection.door = reading.drop;
    if (!reading.drop->ansi) return say("", "the drop file says the caller's terminal has no ANSI graphics", kTerminalUnfit);
    if (const std::optional<int> handle = reading.drop->handle) {
      if (!is_socket(*handle))
        return say("", ("the drop file's socket handle " + std::to_string(*handle) + " is not an open socket").c_str(),
                   kDropFileUnfit);
      connection.in_fd = connection.out_fd = *handle;
    }
    openlog(kProgramName, LOG_PID, LOG_USER);
    syslog(LOG_INFO, "door run for caller %s", escaped_name(reading.drop->alias).c_str());
  }
  connection.telnet = command.telnet || (connection.door && connection.door->telnet);
  if (connection.in_fd == STDIN_FILENO && closed.input) return say("", "keyboard input ended", kInputOrOutputEnded);
  if (connection.out_fd == STDOUT_FILENO && closed.output)
    return say("", "the screen can no longer be written", kInputOrOutputEnded);

  TelnetLine line;
  if (connection.telnet) {
    if (connection.door)
      negotiate(line, connection.in_fd, connection.out_fd, false, kDoorNegotiationPatience);
    else
      negotiate(line, connection.in_fd, connection.out_fd);
  }
  // A terminal that cannot show the form is told so before anything is sent.
  const char* term = std::getenv("TERM");
  if (connection.door) {
    term = kBoardTerminal;
  } else if (connection.telnet) {
    term = line.terminal_type() ? line.terminal_type()->c_str() : kBoardTerminal;
  }
  const bool local_terminal = !connection.door && !connection.telnet;
  CapabilityReading terminal =
      local_terminal ? capabilities_of_output(STDOUT_FILENO) : read_capabilities(term, connection.out_fd);
  // A caller cannot change the type its client says: one that terminfo does
  // not know, or that cannot place the cursor, is taken for a board's terminal.
  if (!terminal.caps && connection.telnet && term != kBoardTerminal) {
    term = kBoardTerminal;
    terminal = read_capabilities(term, connection.out_fd);
  }
  if (!terminal.caps) return say("", terminal.problem.c_str(), kTerminalUnfit);
  const Capabilities& caps = *terminal.caps;
  const std::unique_ptr<Encoding> encoding =
      choose_encoding(command.cp437 || connection.door.has_value(), term, locale_codeset(), caps);
  // The far terminal's COLORTERM is not this process's.
  const char* colour_term = local_terminal ? std::getenv("COLORTERM") : nullptr;
  TerminalDevice device(connection.in_fd, connection.out_fd, colour_mode_from(colour_term, caps.colours), caps,
                        *encoding);
  if (connection.telnet) device.use_line(line);
  if (connection.door && connection.door->rows) device.assume_window({kColumns, *connection.door->rows});
  // What the run has to say on standard error waits until the terminal is
  // given back, where it reads as plain lines.
  std::ostringstream said;
  // Every way out gives the terminal back before the program ends; no file is
  // written unless the run reached its end.
  try {
    device.start();
    Console con(device);
    Answers answers{kAnswerPlan};
    RunPlaces places;
    places.err = &said;
    places.handoff = handoff_descriptor(std::getenv("VOK_APP_HANDOFF_FD"));
    // A door on the caller's socket: the file error's words go to the caller,
    // after the cleared screen, as they would on a terminal.
    std::ostringstream for_the_caller;
    if (connection.out_fd != STDOUT_FILENO) places.out = &for_the_caller;
    const int status = run_application(con, answers, places);
    const std::string words = for_the_caller.str();
    if (!words.empty() && ::write(connection.out_fd, words.data(), words.size()) < 0) {
      // The caller has gone: the error lines below still say it.
    }
    if (connection.door && status == 0) {
      try {
        door_farewell(con);
      } catch (const ScreenLost&) {
      }
    }
    device.finish();
    std::cerr << said.str();
    return status;
  } catch (const KeyboardEnded&) {
    device.finish();
    return say(said.str(), "keyboard input ended", kInputOrOutputEnded);
  } catch (const ScreenLost&) {
    device.finish();
    return say(said.str(), "the screen can no longer be written", kInputOrOutputEnded);
  } catch (const TerminalSignal& s) {
    device.finish(true);
    std::cerr << said.str();
    s.end_by_it();
  } catch (const std::bad_alloc&) {
    device.finish();
    return say(said.str(), "out of memory", kSystemFailure);
  } catch (const std::exception& e) {
    device.finish();
    return say(said.str(), e.what(), kSystemFailure);
  } catch (...) {
    device.finish();
    return say(said.str(), "an unknown failure", kSystemFailure);
  }
}
