// Every saved fuzz input, checked again in every build: the crashes found
// (regressions/) and the seeds (corpus/), which between them reach every form.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <vector>

#include "tests/fuzz/fuzz_checks.h"

namespace vok {

namespace {

namespace fs = std::filesystem;

struct Target {
  const char* name;
  void (*check)(std::span<const std::uint8_t>);
};

constexpr Target kTargets[] = {
    {"key_decoder", check_key_decoder},
    {"key_strings", check_key_strings},
    {"renderer", check_renderer},
    {"whole_run", check_whole_run},
    {"telnet_line", check_telnet_line},
    {"received_file", check_received_file},
};

void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }

std::vector<fs::path> inputs(const Target& t, const char* kind) {
  std::vector<fs::path> files;
  const fs::path dir = fs::path(VOK_FUZZ_DIR) / kind / t.name;
  if (fs::is_directory(dir))
    for (const auto& e : fs::directory_iterator(dir))
      if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::uint8_t> bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void replay(const Target& t, const char* kind) {
  for (const fs::path& file : inputs(t, kind)) {
    const std::vector<std::uint8_t> data = bytes_of(file);
    try {
      t.check(data);
    } catch (const std::exception& e) {
      ADD_FAILURE() << file.filename().string() << ": " << e.what();
    }
  }
}

class Replay : public testing::TestWithParam<Target> {};

TEST_P(Replay, CrashesFoundStayMended) { replay(GetParam(), "regressions"); }

TEST_P(Replay, SeedsKeepEveryInvariant) {
  ASSERT_FALSE(inputs(GetParam(), "corpus").empty());
  replay(GetParam(), "corpus");
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace vok
