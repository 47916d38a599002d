// The intro as a terminal shows it: the opening image whole, with the red
// "press a key" text at one of the places it bounces through, and no cursor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/screens.h"
#include "tests/e2e/applicant.h"
#include "tests/e2e/screen_check.h"
#include "tests/support/pty_session.h"
#include "tests/support/temp_dir.h"

namespace vok {

namespace {

// The intro with the bouncing text at row `i`, in the red the bouncer sets.
ScreenState intro_at(int i) {
  ScreenState s = image_screen(OPENDATA);
  s.cursor = CursorShape::Hidden;
  put(s, i * 5 / 2, i, "-= PReSS Da KeY =-", 0x04);
  s.x = i * 5 / 2 + 18;  // left after the text
  s.y = i;
  return s;
}

TEST(Intro, ShowsTheOpeningImageUnderTheBouncingTextThenTheDetails) {
  TempDir dir;
  PtySession app{VOK_APP_PATH};
  PtyOptions options;
  options.cwd = dir.path();
  app.start(options);
  std::vector<ScreenState> places;
  for (int i = 1; i <= 24; ++i) places.push_back(intro_at(i));
  const auto at_a_place = [&] {
    for (const ScreenState& s : places)
      if (shows(app.screen(), s)) return true;
    return false;
  };
  ASSERT_TRUE(app.wait_for(at_a_place)) << shows(app.screen(), places[0]).message();
  EXPECT_FALSE(app.screen().cursor_visible());

  app.send(" ");
  EXPECT_TRUE(comes_to_show(app, details_screen()));
  EXPECT_TRUE(app.screen().cursor_visible());
}

// At 80 x 24 the text bounces down to row 24, the last the terminal has,
// turns there, and goes back up, all of it seen.
TEST(Intro, TheTurningRowIsSeenOnTwentyFourRows) {
  TempDir dir;
  PtySession app{VOK_APP_PATH};
  PtyOptions options;
  options.cwd = dir.path();
  options.rows = 24;
  app.start(options);
  const auto at = [&](int row) { return static_cast<bool>(shows(app.screen(), intro_at(row))); };
  ASSERT_TRUE(app.wait_for([&] { return at(24); })) << shows(app.screen(), intro_at(24)).message();
  EXPECT_TRUE(app.wait_for([&] { return at(23); })) << "on its way back up";
}

}  // namespace

}  // namespace vok
