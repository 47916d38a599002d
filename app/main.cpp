#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <new>
#include <sstream>

#include "answers/answers.h"
#include "app/options.h"
#include "app/run.h"
#include "app/standard_descriptors.h"
#include "positions/positions.h"
#include "console/console.h"
#include "terminal/charset/encoding_choice.h"
#include "terminal/terminal_device.h"
#include "terminal/tty/capabilities.h"
#include "writers/commit_file.h"

namespace {

constexpr int kTerminalUnfit = 2;
constexpr int kInputOrOutputEnded = 74;
constexpr int kSystemFailure = 71;

int say(const std::string& lines, const char* last, int status) {
  std::cerr << lines << vok::kProgramName << ": " << last << '\n';
  return status;
}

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
  if (closed.input) return say("", "keyboard input ended", kInputOrOutputEnded);
  if (closed.output) return say("", "the screen can no longer be written", kInputOrOutputEnded);

  // A terminal that cannot show the form is told so before anything is sent.
  const CapabilityReading terminal = capabilities_of_output(STDOUT_FILENO);
  if (!terminal.caps) return say("", terminal.problem.c_str(), kTerminalUnfit);
  const Capabilities& caps = *terminal.caps;
  const std::unique_ptr<Encoding> encoding =
      choose_encoding(command.cp437, std::getenv("TERM"), locale_codeset(), caps);
  TerminalDevice device(STDIN_FILENO, STDOUT_FILENO, colour_mode_from(std::getenv("COLORTERM"), caps.colours), caps,
                        *encoding);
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
    const int status = run_application(con, answers, places);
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
