#include "tests/web/application.h"

#include "tests/support/expected_sections.h"
#include "tests/support/form_cases.h"
#include "tests/e2e/screen_check.h"

namespace vok {

namespace {

Application make_coder_application() {
  const Keyboard keyboard;
  Application a;
  a.steps.push_back({"the details", Typing().keys(" "), details_screen()});
  Details details;
  Typing typed = type_details(keyboard, details);
  a.steps.push_back({"the choice of positions", typed, choice_screen(details)});
  const FormCase& coder = form_cases().front();
  Given given;
  const Filling filling = fill(coder, 3, keyboard, given);
  a.steps.push_back({"the coder form", choose({coder.position}, keyboard), filling.first_prompt});
  a.steps.push_back({"the coder form's confirmation", filling.typing, filling.confirmation});
  a.steps.push_back({"the closing message", Typing().keys("Y"), closing_screen()});
  a.file = expected::header(details.name, details.handle, details.age) + coder.section(given);
  return a;
}

}  // namespace

const Application& coder_application() {
  static const Application application = make_coder_application();
  return application;
}

::testing::AssertionResult type_application(KeysAndScreen& session, std::string& file, bool confirm) {
  // Keys typed before the form has taken its terminal are flushed with the
  // terminal's modes, as on any terminal: wait until it hides the cursor.
  if (!session.wait_for([&] { return !session.screen().cursor_visible(); }))
    return ::testing::AssertionFailure() << "the form never started";
  const auto& steps = coder_application().steps;
  for (auto step_it = steps.begin(); step_it != steps.end() - (confirm ? 0 : 1); ++step_it) {
    const ApplicationStep& step = *step_it;
    if (auto typed = step.typing.play(session); !typed) return typed << " (before " << step.what << ")";
    if (auto shown = comes_to_show(session, step.screen); !shown) return shown << " (" << step.what << ")";
  }
  file = coder_application().file;
  return ::testing::AssertionSuccess();
}

}  // namespace vok
