#include "bench/reference_session.h"

#include <sstream>
#include <stdexcept>

#include "answers/answers.h"
#include "app/run.h"
#include "console/console.h"
#include "console/cp437.h"
#include "tests/support/details_cases.h"
#include "tests/support/form_cases.h"
#include "tests/support/key_script.h"
#include "tests/support/scripted_device.h"
#include "tests/support/temp_dir.h"

namespace vok {

namespace {

constexpr int kRevealStepMs = 20;
constexpr int kBouncerStepMs = 80;
constexpr int kDown = 80;

void type_field(std::vector<SessionKey>& keys, const std::string& text) {
  for (unsigned char c : text) keys.push_back({c, false, true});
  keys.push_back({13});
}

std::vector<SessionKey> build_keys() {
  std::vector<SessionKey> keys;
  std::size_t seed = 0;
  // Each personal detail filled to its capacity.
  for (const DetailCase& detail : kDetailCases) type_field(keys, sample_text(seed++, detail.capacity));
  int row = 0;
  for (const int p : every_position()) {
    for (int i = key_script::choice_moves(row, p); i > 0; --i) keys.push_back({kDown, true});
    keys.push_back({' '});
    row = p;
  }
  keys.push_back({13, false, false, true});
  for (const FormCase& form : form_cases()) {
    // Every box ticked, every field filled to its capacity.
    key_script::walk(form, {.box = [&](const StepCase&, std::size_t, const BoxCase&) {
                              keys.push_back({' '});
                              keys.push_back({13});
                            },
                            .line = [&](const StepCase&, std::size_t, const LineCase& line) {
                              type_field(keys, sample_text(seed++, static_cast<std::size_t>(line.capacity)));
                            }});
    keys.push_back({'Y', false, false, true});
  }
  return keys;
}

// The scripted device, keeping every screen presented and what it was for.
class Recorder : public ScriptedDevice {
 public:
  std::vector<Frame> frames;
  std::vector<bool> typed;  // by key, in the order they are read
  int bouncer_steps = 0;

  void present(const ScreenState& state) override {
    ScriptedDevice::present(state);
    Frame f{state};
    if (echo_due_) f.moment = Moment::TypedCharacter;
    echo_due_ = false;
    frames.push_back(f);
  }
  int read_key() override {
    const int k = ScriptedDevice::read_key();
    echo_due_ = reads_ < typed.size() && typed[reads_];
    ++reads_;
    return k;
  }
  bool key_waiting() override {
    // After a bouncer step, the poll shows the cells put back.
    if (frames.size() >= 2 && frames[frames.size() - 2].moment == Moment::BouncerText)
      frames.back().moment = Moment::BouncerRestore;
    return ScriptedDevice::key_waiting();
  }
  void wait(unsigned ms) override {
    // Each delay follows the present that shows its step.
    if (ms == kBouncerStepMs) {
      frames.back().moment = Moment::BouncerText;
      frames.back().pass = bouncer_steps++;
    } else if (ms == kRevealStepMs) {
      frames.back().moment = Moment::Reveal;  // sorted into reveals and wipes below
    }
    ScriptedDevice::wait(ms);
  }

 private:
  std::size_t reads_ = 0;
  bool echo_due_ = false;
};

// Steps of 20 ms come in runs: the intro's reveal alone, a wipe and a reveal
// before each form, a wipe alone before the closing message.
void sort_passes(std::vector<Frame>& frames) {
  int reveals = 0, wipes = 0;
  for (std::size_t i = 0; i < frames.size();) {
    if (frames[i].moment != Moment::Reveal) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < frames.size() && frames[end].moment == Moment::Reveal) ++end;
    const std::size_t length = end - i;
    const bool intro = reveals == 0 && wipes == 0;
    const bool both = length == 2 * kStepsPerPass;
    const bool one = length == kStepsPerPass;
    if (!both && !one) throw std::logic_error("a run of 20 ms steps that is neither a reveal nor a wipe");
    if (both || !intro) {
      for (std::size_t k = i; k < i + kStepsPerPass; ++k) {
        frames[k].moment = Moment::Wipe;
        frames[k].pass = wipes;
      }
      ++wipes;
      i += kStepsPerPass;
    }
    if (both || intro) {
      for (; i < end; ++i) frames[i].pass = reveals;
      ++reveals;
    }
  }
  if (reveals != kPasses || wipes != kPasses) throw std::logic_error("the session has not a reveal and a wipe for each screen");
}

std::vector<Frame> record() {
  Recorder device;
  // The key comes as the seventh step ends; a key in the down pass still
  // shows the text once on the last row, which makes eight.
  device.at(kStepsPerPass * kRevealStepMs + (kBouncerSteps - 1) * kBouncerStepMs).key(' ');
  device.typed.push_back(false);
  for (const SessionKey& k : session_keys()) {
    if (k.extended) {
      device.ext(k.code);
      device.typed.push_back(false);  // its leading 0
    } else {
      device.key(k.code);
    }
    device.typed.push_back(k.typed);
  }
  Console con(device);
  Answers answers{kAnswerPlan};
  TempDir dir;
  std::ostringstream out;
  if (run_application(con, answers, RunPlaces{dir.path(), &out, nullptr, dir.path()}) != 0) throw std::runtime_error("the session failed");
  if (device.keys_left() != 0) throw std::logic_error("the session left keys unread");
  if (device.bouncer_steps != kBouncerSteps) throw std::logic_error("the bouncer did not take eight steps");
  sort_passes(device.frames);
  return std::move(device.frames);
}

}  // namespace

const std::vector<SessionKey>& session_keys() {
  static const std::vector<SessionKey> keys = build_keys();
  return keys;
}

std::string terminal_bytes(const std::vector<SessionKey>& keys) {
  std::string out;
  for (const SessionKey& k : keys) {
    if (k.extended && k.code == kDown)
      out += "\x1b[B";
    else if (k.extended)
      throw std::logic_error("no terminal sequence for this key");
    else if (k.code == 13)
      out += '\r';
    else
      cp437::append_utf8(out, cp437::kGlyphs[static_cast<std::size_t>(k.code)]);
  }
  return out;
}

const std::vector<Frame>& reference_session() {
  static const std::vector<Frame> frames = record();
  return frames;
}

}  // namespace vok
