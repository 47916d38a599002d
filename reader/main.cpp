#include <iostream>
#include <string>
#include <vector>

#include "reader/command.h"

int main(int argc, char** argv) {
  using namespace vok;  // main alone stands outside the program's namespace
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int status = read_applications(args, std::cout, std::cerr);
  std::cout.flush();
  if (!std::cout) {
    std::cerr << kReaderName << ": cannot write the output\n";
    return 1;
  }
  return status;
}
