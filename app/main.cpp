#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <memory>

#include "answers/answers.h"
#include "app/options.h"
#include "app/run.h"
#include "console/console.h"
#include "terminal/capabilities.h"
#include "terminal/encoding_choice.h"
#include "terminal/terminal_device.h"

int main(int argc, char** argv) {
  using namespace vok;  // main alone stands outside the program's namespace
  // Help, the version and a usage error are answered before the terminal is touched.
  const CommandLine command = parse_command_line({argv + 1, argv + argc});
  if (const std::optional<int> status = answer_at_once(command, std::cout, std::cerr)) return *status;

  // A terminal that cannot show the form is told so before anything is sent.
  const CapabilityReading terminal = capabilities_of_output(STDOUT_FILENO);
  if (!terminal.caps) {
    std::cerr << "vok-app: " << terminal.problem << '\n';
    return 2;
  }
  const Capabilities& caps = *terminal.caps;
  const std::unique_ptr<Encoding> encoding =
      choose_encoding(command.cp437, std::getenv("TERM"), locale_codeset(), caps);
  TerminalDevice device(STDIN_FILENO, STDOUT_FILENO, colour_mode_from(std::getenv("COLORTERM"), caps.colours), caps,
                        *encoding);
  device.start();
  Console con(device);
  Answers answers;
  // Every way out gives the terminal back before the program ends; no file is
  // written unless the run reached its end.
  try {
    const int status = run_application(con, answers);
    device.finish();
    return status;
  } catch (const KeyboardEnded&) {
    device.finish();
    std::cerr << "vok-app: keyboard input ended\n";
    return 74;
  } catch (const ScreenLost&) {
    device.finish();
    std::cerr << "vok-app: the screen can no longer be written\n";
    return 74;
  } catch (const TerminalSignal& s) {
    device.finish();
    s.end_by_it();
  }
}
