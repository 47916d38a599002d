#include "application.h"

#include "applicant.h"
#include "expected_sections.h"
#include "form_cases.h"
#include "screen_check.h"

::testing::AssertionResult type_application(KeysAndScreen& session, std::string& file) {
  const Keyboard keyboard;
  // Keys typed before the form has taken its terminal are flushed with the
  // terminal's modes, as on any terminal: wait for its first output.
  if (!session.wait_for([&] { return session.screen().cursor_visible() == false; }))
    return ::testing::AssertionFailure() << "the form never started";
  session.send(" ");
  if (auto shown = comes_to_show(session, details_screen()); !shown) return shown << " (the details)";
  Details details;
  if (auto typed = type_details(keyboard, details).play(session); !typed) return typed;
  if (auto shown = comes_to_show(session, choice_screen(details)); !shown) return shown << " (the choice)";
  const FormCase& coder = form_cases().front();
  if (auto typed = choose({coder.position}, keyboard).play(session); !typed) return typed;
  Given given;
  const Filling filling = fill(coder, 3, keyboard, given);
  if (auto shown = comes_to_show(session, filling.first_prompt); !shown) return shown << " (the coder form)";
  if (auto typed = filling.typing.play(session); !typed) return typed;
  if (auto shown = comes_to_show(session, filling.confirmation); !shown) return shown << " (the confirmation)";
  session.send("Y");
  file = expected::header(details.name, details.handle, details.age) + coder.section(given);
  return ::testing::AssertionSuccess();
}
