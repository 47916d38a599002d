// One libFuzzer target: VOK_FUZZ_CHECK names the check it runs. A broken
// invariant, like any other escaping exception, is a crash for libFuzzer to
// keep.
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "tests/fuzz/fuzz_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vok;
  try {
    VOK_FUZZ_CHECK({data, size});
  } catch (const std::exception& e) {
    std::fprintf(stderr, "broken: %s\n", e.what());
    std::abort();
  }
  return 0;
}
