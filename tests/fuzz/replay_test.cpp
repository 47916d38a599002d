// Every saved fuzz input, checked again in every build: the crashes found
// (regressions/) and the seeds (corpus/), which between them reach every form
// and a file, as ReplayReach holds them to.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/fuzz/fuzz_checks.h"
#include "tests/support/form_cases.h"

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

// What each whole-run seed is kept for, held so that a seed that stops
// reaching it says so: whether it ends with a file, and the forms whose
// sections that file holds (every form, or those named).
struct SeedReach {
  std::string seed;
  bool file;
  bool every_form;
  std::set<std::string> forms;
};

TEST(ReplayReach, TheWholeRunSeedsReachEveryFormAndAFile) {
  const std::set<std::string> none;
  const SeedReach seeds[] = {
      {"ansi-only", true, false, {"ansi"}},
      {"any-byte-typed", true, false, {"musician"}},
      {"coder-only", true, false, {"coder"}},
      {"cursor-keys-in-choice", true, false, {"vga", "txt"}},
      {"cut-short-in-a-form", false, false, none},
      {"distro-only", true, false, {"distro"}},
      {"editing-keys", true, false, {"txt"}},
      {"every-form", true, true, none},
      {"every-form-long-texts", true, true, none},
      {"intro-extended-key", true, false, none},
      {"musician-only", true, false, {"musician"}},
      {"no-position", true, false, none},
      {"rerun-with-n", true, false, {"coder"}},
      {"txt-only", true, false, {"txt"}},
      {"vga-only", true, false, {"vga"}},
  };
  std::set<std::string> every;
  for (const FormCase& form : form_cases()) every.insert(form.name);
  const auto found = std::find_if(std::begin(kTargets), std::end(kTargets),
                                  [](const Target& t) { return std::string_view(t.name) == "whole_run"; });
  ASSERT_NE(found, std::end(kTargets)) << "no whole_run target";
  const Target& whole_run = *found;
  std::set<std::string> listed;
  std::set<std::string> reached;
  for (const SeedReach& s : seeds) {
    SCOPED_TRACE(s.seed);
    listed.insert(s.seed);
    const fs::path file = fs::path(VOK_FUZZ_DIR) / "corpus" / whole_run.name / s.seed;
    ASSERT_TRUE(fs::is_regular_file(file)) << "no such seed";
    const WholeRunReach reach = check_whole_run_reaching(bytes_of(file));
    EXPECT_EQ(reach.file, s.file);
    EXPECT_EQ(reach.forms, s.every_form ? every : s.forms);
    reached.insert(reach.forms.begin(), reach.forms.end());
  }
  EXPECT_EQ(reached, every) << "no seed reaches some form's section";
  // A new seed says here what it is kept for.
  for (const fs::path& file : inputs(whole_run, "corpus"))
    EXPECT_TRUE(listed.count(file.filename().string())) << file.filename().string() << " is not listed here";
}

INSTANTIATE_TEST_SUITE_P(Fuzz, Replay, testing::ValuesIn(kTargets),
                         [](const testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace vok
