// Input: each byte one key or a short run of them, weighted toward the keys
// that move a run on (Enter, Space, Y), so that random input gets past the
// first field and into the forms:
//   0x00-0x5F, 0xF0-0xFF  Enter          0x90-0x9F  a cursor key (low 2 bits)
//   0x60-0x6F  Space                     0xA0-0xAF  Backspace, 1 to 16 times
//   0x70-0x7F  Y (or y, low bit)         0xB0-0xBF  4 to 64 characters of text
//   0x80-0x8F  N (or n, low bit)         0xC0-0xCF  the next byte, as it is
//   0xD0-0xDF  an extended key: 0, then the next byte as its scan code
//   0xE0-0xEF  one letter
#include <algorithm>
#include <array>
#include <string>

#include "answers/answers.h"
#include "positions/positions.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/app_run.h"
#include "tests/support/expected_sections.h"
#include "tests/support/form_cases.h"

namespace vok {

namespace {

// Far more than any run needs, and it bounds the key reads of every run.
constexpr std::size_t kMostKeys = 100'000;

constexpr std::array<int, 4> kCursorKeys = {72, 80, 75, 77};  // Up, Down, Left, Right

void type_keys(ScriptedDevice& device, FuzzInput& in) {
  while (!in.empty() && device.keys_left() < kMostKeys) {
    const std::uint8_t b = in.byte();
    const int low = b & 0x0F;
    switch (b >> 4) {
      case 0x6: device.key(' '); break;
      case 0x7: device.key((low & 1) != 0 ? 'y' : 'Y'); break;
      case 0x8: device.key((low & 1) != 0 ? 'n' : 'N'); break;
      case 0x9: device.ext(kCursorKeys[low & 3]); break;
      case 0xA: for (int i = 0; i <= low; ++i) device.key(8); break;
      case 0xB: device.type(sample_text(b, 4 * (low + 1))); break;
      case 0xC: device.key(in.byte()); break;
      case 0xD: device.ext(in.byte()); break;
      case 0xE: device.key('a' + low); break;
      default: device.enter();
    }
  }
}

// What the applicant gave, read from the field buffers as the line reader
// leaves them: the limit, the length, the characters and a zero.
Given given_in(const Answers& answers) {
  Given g;
  for (const Text field : kAnswerPlan.texts) {
    const TextInfo& t = info(field);
    const auto f = answers.field(field);
    const std::string name(t.name);
    if (f[0] != t.limit) fail(name + " lost its input limit");
    if (f[1] >= t.limit) fail(name + " holds more than its limit allows");
    if (f[2 + f[1]] != 0) fail(name + " has no zero after its text");
    g.texts[name] = std::string(f.begin() + 2, f.begin() + 2 + f[1]);
  }
  for (const Flag f : kAnswerPlan.flags) {
    const FlagInfo& flag = info(f);
    const int value = answers.flag(f);
    if (value != 0 && value != 1) fail(std::string(flag.name) + " is neither 0 nor 1");
    if (value == 1) g.ticked.insert(std::string(flag.name));
  }
  return g;
}

// The header, then the section of each ticked position in the fixed order.
std::string expected_file(const Given& g) {
  std::string file = expected::header(g.text("name"), g.text("handle"), g.text("age"));
  for (const FormCase& form : form_cases())
    if (g.is_ticked(std::string(info(kPositionFlags[form.position]).name))) file += form.section(g);
  return file;
}

std::string first_difference(const std::string& got, const std::string& want) {
  const auto at = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
  return "the file (" + std::to_string(got.size()) + " bytes) differs from the one expected (" +
         std::to_string(want.size()) + " bytes) at byte " + std::to_string(at.first - got.begin());
}

}  // namespace

void check_whole_run(std::span<const std::uint8_t> data) { check_whole_run_reaching(data); }

WholeRunReach check_whole_run_reaching(std::span<const std::uint8_t> data) {
  WholeRunReach reach;
  AppRun run;
  FuzzInput in(data);
  type_keys(run.device, in);
  // A scripted keyboard with nothing in it never reports a key, and the intro
  // waits for one: there is no run to check.
  if (run.device.keys_left() == 0) return reach;

  // The answers as they stood when the last key was read: nothing after the
  // last key may change what the applicant gave.
  Answers held{kAnswerPlan};
  run.device.on_read = [&](const ScreenState&) { held = run.answers; };
  int status = 0;
  try {
    status = run.run();
  } catch (const ScriptEnded&) {
    if (!run.dir.listing().empty()) fail("a run cut short left " + run.dir.listing());
    return reach;
  }
  if (status != 0) fail("the run ended with status " + std::to_string(status));
  if (run.dir.listing() != kAppFileName) fail("the run left " + run.dir.listing());
  const Given given = given_in(held);
  const std::string want = expected_file(given);
  const std::string got = run.file();
  if (got != want) fail(first_difference(got, want));
  reach.file = true;
  for (const FormCase& form : form_cases())
    if (given.is_ticked(std::string(info(kPositionFlags[form.position]).name))) reach.forms.insert(form.name);
  return reach;
}

}  // namespace vok
