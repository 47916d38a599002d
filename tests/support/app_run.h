// One whole application run in-process on the scripted device, in a fresh
// directory. Every run starts from nothing: a new console, new answers.
#pragma once

#include <optional>
#include <sstream>
#include <string>

#include "answers/answers.h"
#include "app/run.h"
#include "console/console.h"
#include "positions/positions.h"
#include "tests/support/scripted_device.h"
#include "tests/support/temp_dir.h"

namespace vok {

struct AppRun {
  ScriptedDevice device;
  Console con{device};
  Answers answers{kAnswerPlan};
  TempDir dir;
  std::ostringstream out;
  std::ostringstream err;
  TempDir elsewhere;  // where the answers go when the directory fails at the end
  std::optional<int> handoff;  // or the descriptor they are passed on through

  // Types what the intro and the personal details need: a key for the
  // bouncer, then the four details, each ended with Enter.
  // Returns the device, for the keys that follow.
  ScriptedDevice& details(const std::string& name = "", const std::string& handle = "",
                  const std::string& age = "", const std::string& number = "") {
    device.key(' ');
    device.type(name).enter().type(handle).enter().type(age).enter().type(number).enter();
    return device;
  }

  int run() { return run_application(con, answers, RunPlaces{dir.path(), &out, &err, elsewhere.path(), handoff}); }
  std::string file() const { return dir.read(kAppFileName); }
};

}  // namespace vok
