#include <iostream>
#include <string>
#include <vector>

#include "command_line/command_line.h"
#include "reader/command.h"

int main(int argc, char** argv) {
  using namespace vok;  // main alone stands outside the program's namespace
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = read_applications(args, std::cout, std::cerr);
  return output_written(kReaderName, std::cout, std::cerr, status);
}
