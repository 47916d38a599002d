#include "tests/web/application.h"

#include <map>
#include <mutex>

#include "tests/support/expected_sections.h"
#include "tests/support/form_cases.h"
#include "tests/e2e/screen_check.h"

namespace vok {

namespace {

Application make_application(const FormCase& form) {
  const Keyboard keyboard;
  Application a;
  a.steps.push_back({"the details", Typing().keys(" "), details_screen()});
  Details details;
  Typing typed = type_details(keyboard, details);
  a.steps.push_back({"the choice of positions", typed, choice_screen(details)});
  Given given;
  const Filling filling = fill(form, 3, keyboard, given);
  a.steps.push_back({"the " + form.name + " form", choose({form.position}, keyboard), filling.first_prompt});
  a.steps.push_back({"the " + form.name + " form's confirmation", filling.typing, filling.confirmation});
  a.steps.push_back({"the closing message", Typing().keys("Y"), closing_screen()});
  a.file = expected::header(details.name, details.handle, details.age) + form.section(given);
  return a;
}

}  // namespace

const Application& application_for(const FormCase& form) {
  // The load test's applicants ask from threads of their own; a map's
  // entries stay where they are, so the reference outlives the lock.
  static std::mutex guard;
  static std::map<std::string, Application> made;
  const std::lock_guard lock(guard);
  auto found = made.find(form.name);
  if (found == made.end()) found = made.emplace(form.name, make_application(form)).first;
  return found->second;
}

const Application& coder_application() { return application_for(form_cases().front()); }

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
