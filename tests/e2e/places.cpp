#include "tests/e2e/places.h"

#include <stdexcept>

#include "console/colours.h"
#include "tests/e2e/applicant.h"
#include "tests/e2e/checks.h"
#include "tests/e2e/screen_check.h"
#include "tests/support/bouncing.h"
#include "tests/support/form_cases.h"
#include "tests/support/key_script.h"

namespace vok {

namespace {

const FormCase& coder() { return form_cases().front(); }

// From the field of other languages to the confirmation: an Enter for every
// later box and field.
std::string enters_to_confirmation() {
  std::size_t later = 1;  // the field's own
  for (std::size_t i = 2; i < coder().steps.size(); ++i) later += key_script::enters(coder().steps[i]);
  return std::string(later, '\r');
}

::testing::AssertionResult intro(PtySession& pty) {
  if (auto r = started(pty); !r) return r;
  if (bouncing(pty)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the intro never asked for a key";
}

::testing::AssertionResult tick_box(PtySession& pty) {
  if (auto r = started(pty); !r) return r;
  pty.send(" ");
  if (auto r = comes_to_show(pty, details_screen()); !r) return r << " (the details)";
  pty.send("\r\r\r\r");
  if (auto r = comes_to_show(pty, choice_screen({})); !r) return r << " (the choice)";
  pty.send(" \r");
  return comes_to_show(pty, first_prompt_screen(coder())) << " (the coder form)";
}

}  // namespace

::testing::AssertionResult reach_coder_field(PtySession& pty) {
  if (auto r = tick_box(pty); !r) return r;
  pty.send(std::string(key_script::enters(coder().steps.at(0)), '\r') + "Pas");
  return comes_to_show(pty, coder_field_screen("Pas"));
}

namespace {

::testing::AssertionResult confirmation(PtySession& pty) {
  if (auto r = reach_coder_field(pty); !r) return r;
  pty.send(enters_to_confirmation());
  if (pty.wait_for_text(kPromptRow, "eVeRYTHiNG oK? [Y/N]")) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the coder form never asked for its confirmation";
}

}  // namespace

void PrintTo(const WaitPlace& place, std::ostream* os) { *os << place.name; }

const WaitPlace& place(const std::string& name) {
  for (const WaitPlace& p : places())
    if (p.name == name) return p;
  throw std::invalid_argument("no place " + name);
}

const std::vector<WaitPlace>& places() {
  static const std::vector<WaitPlace> all = {
      {"Intro", intro, false},
      {"TickBox", tick_box, true},
      {"Field", reach_coder_field, true},
      {"Confirmation", confirmation, true}};
  return all;
}

ScreenState coder_field_screen(const std::string& typed) {
  const LineCase& line = coder().steps[1].lines.front();
  ScreenState s = image_screen(form_image(coder()), line.x + static_cast<int>(typed.size()), line.y);
  put(s, 1, kPromptRow, coder().steps[1].prompt, WHITE);
  put(s, line.x, line.y, typed, static_cast<std::uint8_t>(line.colour));
  return s;
}

std::string finish_coder_form() { return enters_to_confirmation() + "Y"; }

}  // namespace vok
