#include <unistd.h>

#include <iostream>

#include "answers.h"
#include "console.h"
#include "run.h"
#include "terminal_device.h"

int main() {
  TerminalDevice device(STDIN_FILENO, STDOUT_FILENO);
  device.start();
  Console con(device);
  Answers answers;
  try {
    const int status = run_application(con, answers);
    device.finish();
    return status;
  } catch (const KeyboardEnded&) {
    device.finish();
    std::cerr << "vok-app: keyboard input ended\n";
    return 74;
  }
}
