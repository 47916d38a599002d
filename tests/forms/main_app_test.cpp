#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "forms/forms.h"
#include "positions/positions.h"
#include "tests/support/details_cases.h"
#include "tests/support/file_layout.h"
#include "tests/support/form_cases.h"
#include "tests/support/app_run.h"
#include "tests/support/screen_text.h"

namespace vok {

namespace {

// What the screen shows at a key read: the prompt line and the cursor.
struct Seen {
  std::string prompt;
  std::string prompt_colours;
  int x, y;
};

class Details : public ::testing::Test {
 protected:
  AppRun r;
  std::vector<Seen> seen;

  void SetUp() override {
    r.device.on_read = [this](const ScreenState& s) {
      seen.push_back({row_text(s, 24), row_colours(s, 24), s.x, s.y});
    };
  }
  std::string cell_text(int x, int y, int n) const { return row_text(r.device.shown(), y, x, x + n - 1); }
  std::string cell_colours(int x, int y, int n) const {
    return row_colours(r.device.shown(), y, x, x + n - 1);
  }
};

std::string padded(const std::string& s) { return s + std::string(80 - s.size(), ' '); }

// A colour as row_colours spells it.
char hex(std::uint8_t colour) { return "0123456789ABCDEF"[colour & 0x0F]; }

TEST_F(Details, EachPromptInTheColourOfTheFieldBeforeIt) {
  r.details("Ann", "Byte", "17", "555-0199").enter();
  ASSERT_EQ(r.run(), 0);
  // The key reads: 1 at the intro, 4 + 1 for "Ann" and Enter, and so on.
  struct Want {
    std::size_t read;
    std::string prompt;
    char colour;
    int x, y;
  };
  // Each prompt in the colour of the field before it; the first in the
  // bouncer's red, which is the name's.
  const auto detail = [](std::size_t read, std::size_t i) {
    const DetailCase& d = kDetailCases[i];
    return Want{read, d.prompt(), hex(kDetailCases[i == 0 ? 0 : i - 1].colour), d.x, d.y};
  };
  const Want wants[] = {
      detail(1, 0),
      detail(5, 1),
      detail(10, 2),
      detail(13, 3),
      {22, "USe THe CURSoR KeYS To MoVe, SPaCe To TaG, eNTeR WHeN DoNe", 'F', kChoiceColumn, kChoiceFirstRow},
  };
  for (const Want& w : wants) {
    EXPECT_LT(w.read, seen.size()) << w.prompt;
    if (w.read >= seen.size()) continue;
    const Seen& s = seen[w.read];
    EXPECT_EQ(s.prompt, padded(w.prompt)) << w.read;
    const std::string len(w.prompt.size(), w.colour);
    EXPECT_EQ(s.prompt_colours.substr(0, len.size()), len) << w.prompt;
    EXPECT_EQ(s.x, w.x) << w.prompt;
    EXPECT_EQ(s.y, w.y) << w.prompt;
  }
}

TEST_F(Details, TypedTextShowsInEachFieldsColourAndStopsAtItsCapacity) {
  r.details(std::string(30, 'N'), "hh", "1234", "555 0100");
  // Read the details screen just before the selection's first key.
  ScreenState at_selection;
  int reads = 0;
  r.device.on_read = [&](const ScreenState& s) {
    if (++reads == 1 + 31 + 3 + 5 + 9) at_selection = s;
  };
  r.device.enter();
  ASSERT_EQ(r.run(), 0);
  // What each field shows, between its brackets when it is full.
  const struct {
    const DetailCase& detail;
    std::string shown;
    bool full;
  } fields[] = {
      {kDetailCases[0], std::string(kDetailCases[0].capacity, 'N'), true},
      {kDetailCases[1], "hh", false},
      {kDetailCases[2], std::string("1234").substr(0, kDetailCases[2].capacity), true},
      {kDetailCases[3], "555 0100", false},
  };
  for (const auto& f : fields) {
    SCOPED_TRACE(f.detail.name);
    const int x = f.detail.x;
    const int last = x + static_cast<int>(f.shown.size()) - 1;
    if (f.full) {
      EXPECT_EQ(row_text(at_selection, f.detail.y, x - 1, last + 1), "[" + f.shown + "]");
    } else {
      EXPECT_EQ(row_text(at_selection, f.detail.y, x, last), f.shown);
    }
    EXPECT_EQ(row_colours(at_selection, f.detail.y, x, last), std::string(f.shown.size(), hex(f.detail.colour)));
  }
  for (const char* name : {"name", "age"}) {
    const auto& shown = name == std::string("name") ? fields[0].shown : fields[2].shown;
    const std::size_t width = file_layout::detail(name).width;
    EXPECT_EQ(r.file().substr(file_layout::detail_at(name), width), shown + std::string(width - shown.size(), '\0'))
        << name;
  }
}

TEST_F(Details, TheSelectionTogglesFlagsAndMarksAndWrapsAround) {
  struct Case {
    const char* name;
    std::vector<int> keys;  // after the details; Enter ends the selection
    std::vector<Flag> ticked;
  };
  // The choice's first three rows and its last, by the form cases' order.
  const std::vector<int> rows = every_position();
  ASSERT_GE(rows.size(), 3u) << "the cases below take three rows of the choice";
  const auto flag_at = [](int row) {
    const auto at = static_cast<std::size_t>(row);
    if (at >= kPositionFlags.size()) throw std::out_of_range("the table of positions has no row " + std::to_string(row));
    return kPositionFlags[at];
  };
  const Flag first = flag_at(rows[0]);
  const Flag second = flag_at(rows[1]);
  const Flag third = flag_at(rows[2]);
  const Flag last = flag_at(rows.back());
  // Down once for every position, then Space.
  std::vector<int> once_round;
  for (std::size_t i = 0; i < every_position().size(); ++i) once_round.insert(once_round.end(), {0, 80});
  once_round.push_back(' ');
  const Case cases[] = {
      {"nothing", {}, {}},
      {"space on the first row", {' '}, {first}},
      {"space twice", {' ', ' '}, {}},
      {"down then space", {0, 80, ' '}, {second}},
      {"up wraps to the last row", {0, 72, ' '}, {last}},
      {"down wraps to the first row", once_round, {first}},
      {"P is down, H is up", {'P', 'P', ' ', 'H', ' '}, {second, third}},
      {"Alt+D toggles like space", {0, 32, 0, 80, 0, 32}, {first, second}},
      {"other keys do nothing", {'x', 27, 0, 77, 0, 75, 8, '\t'}, {}},
  };
  for (const Case& c : cases) {
    ScriptedDevice d;
    Console con{d};
    Answers a{kAnswerPlan};
    a.store_limits();
    for (std::size_t i = 0; i < kDetailCases.size(); ++i) d.enter();
    for (int k : c.keys) d.key(k);
    d.enter();
    MainApp(con, a, MAINDATA, kPositionFlags);
    for (const int p : rows) {
      const Flag f = flag_at(p);
      const bool want = std::find(c.ticked.begin(), c.ticked.end(), f) != c.ticked.end();
      EXPECT_EQ(a.flag(f), want ? 1 : 0) << c.name << ": " << info(f).name;
      const int row = choice_row(p);
      EXPECT_EQ(row_text(con.state(), row, kChoiceColumn, kChoiceColumn), want ? "■" : " ")
          << c.name << ": " << info(f).name;
      if (want) {
        EXPECT_EQ(con.state().colour(kChoiceColumn, row), 0x0F) << c.name;
      }
    }
    EXPECT_EQ(d.keys_left(), 0u) << c.name;
    EXPECT_EQ(con.state().attribute & 15, 15) << c.name;
  }
}

TEST_F(Details, TheCursorWaitsOnTheCurrentTickCell) {
  r.details().ext(80).ext(80).key(' ').key(' ').ext(72).enter();
  ASSERT_EQ(r.run(), 0);
  // The reads after the intro key and the details' Enters; an extended key
  // is two reads.
  std::vector<std::pair<int, int>> places;
  for (std::size_t i = 1 + kDetailCases.size(); i < seen.size(); ++i) places.emplace_back(seen[i].x, seen[i].y);
  const std::vector<int> rows = every_position();
  ASSERT_GE(rows.size(), 3u) << "the keys above go down two rows of the choice";
  const int x = kChoiceColumn;
  const std::pair<int, int> first{x, choice_row(rows[0])}, second{x, choice_row(rows[1])},
      third{x, choice_row(rows[2])};
  const std::vector<std::pair<int, int>> want = {first, first, second, second, third,
                                                 third, third, third, second};
  EXPECT_EQ(places, want);
}

TEST_F(Details, AnExtendedKeyAtTheIntroTypesItsScanCodeIntoTheName) {
  r.device.ext(72);  // cursor up: the bouncer takes the 0, the name gets 'H'
  r.device.type("i");
  for (std::size_t i = 0; i < kDetailCases.size(); ++i) r.device.enter();
  r.device.enter();  // the choice of positions
  ASSERT_EQ(r.run(), 0);
  EXPECT_EQ(r.file().substr(file_layout::detail_at("name"), 3), std::string("Hi\0", 3));
}

}  // namespace

}  // namespace vok
