#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string_view>

#include "answers.h"
#include "capabilities.h"
#include "console.h"
#include "encoding_choice.h"
#include "run.h"
#include "terminal_device.h"

int main(int argc, char** argv) {
  // --cp437: the terminal speaks code page 437 (a BBS terminal). Other
  // arguments are ignored.
  bool cp437 = false;
  for (int i = 1; i < argc; ++i) cp437 = cp437 || std::string_view(argv[i]) == "--cp437";
  const char* term = std::getenv("TERM");
  const std::string codeset = locale_codeset();
  const CapabilityReading terminal = read_capabilities(term, STDOUT_FILENO);
  const std::unique_ptr<Encoding> encoding =
      choose_encoding(cp437, term, codeset, terminal.caps ? *terminal.caps : Capabilities{});
  TerminalDevice device(STDIN_FILENO, STDOUT_FILENO, colour_mode_from(std::getenv("COLORTERM")), *encoding);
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
