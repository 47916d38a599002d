#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <new>
#include <sstream>

#include "answers.h"
#include "console.h"
#include "run.h"
#include "standard_descriptors.h"
#include "terminal_device.h"

namespace {

constexpr int kInputOrOutputEnded = 74;
constexpr int kSystemFailure = 71;

int say(const std::string& lines, const char* last, int status) {
  std::cerr << lines << kProgramName << ": " << last << '\n';
  return status;
}

}  // namespace

int main() {
  ClosedAtStart closed;
  try {
    closed = hold_standard_descriptors();
  } catch (const std::exception& e) {
    return say("", e.what(), kSystemFailure);
  }
  if (closed.input) return say("", "keyboard input ended", kInputOrOutputEnded);
  if (closed.output) return say("", "the screen can no longer be written", kInputOrOutputEnded);

  TerminalDevice device(STDIN_FILENO, STDOUT_FILENO, colour_mode_from(std::getenv("COLORTERM")));
  // What the run has to say on standard error waits until the terminal is
  // given back, where it reads as plain lines.
  std::ostringstream said;
  // Every way out gives the terminal back before the program ends; no file is
  // written unless the run reached its end.
  try {
    device.start();
    Console con(device);
    Answers answers;
    RunPlaces places;
    places.err = &said;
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
