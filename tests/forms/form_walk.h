// Scripts whole runs through the position forms and checks the screen at
// every key the program reads. The walk keeps its own model of what a form
// does with each key (the boxes, the fields, the confirmation, the rerun), so
// it knows what the screen must show and which answers the file must hold.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/app_run.h"
#include "tests/support/form_cases.h"

namespace vok {

class FormWalk {
 public:
  explicit FormWalk(AppRun& run);

  // The intro, the four details left empty and the choice of positions:
  // ticked in the order given, moving with the cursor keys.
  void choose(const std::vector<int>& positions);

  // Starts scripting `form`, which must be the next form the run shows.
  void begin(const FormCase& form);
  // One key byte for the current form, with what the screen must show when
  // the program reads it.
  void press(int byte);
  void press(const std::string& bytes);
  void ext(int scan) {
    press(0);
    press(scan);
  }

  // Answers the current run of the form: for each box the keys pressed on it
  // before Enter, for each field the bytes typed before Enter. Answers stop
  // at the confirmation.
  void answer(const std::vector<std::string>& box_keys, const std::vector<std::string>& typed);
  // Enter on every box and every field.
  void answer_empty();

  int runs() const { return runs_; }
  // The number of key bytes scripted so far, which is the index of the read
  // the next one answers; and the screen as the program made that read.
  std::size_t presses() const { return looks_.size(); }
  const ScreenState& shown_at(std::size_t read) const { return shown_.at(read); }
  // The answers a form's fields and flags hold now.
  const Given& given(const std::string& form) const { return given_.at(form); }

  // The file the run must leave: the header with empty details, then the
  // section of every form begun, in the order the forms run.
  std::string expected_file() const;

 private:
  // What the screen must show when the program reads a key.
  struct Cells {
    int x, y;
    std::string glyphs;   // as row_text gives them
    std::string colours;  // as row_colours gives them; empty: not looked at
  };
  struct Look {
    std::string what;  // for failure messages
    std::string prompt_line;
    int coloured_from, coloured_to;  // the columns of row 24 in `colour`
    char colour;
    int x, y;  // the cursor
    std::vector<Cells> cells;
  };

  void start_run();
  Look look() const;
  void check(const ScreenState& shown);
  void type_into_field(int byte);
  void press_on_box(int code);
  void next_target();
  const StepCase& step() const { return form_->steps[step_]; }

  AppRun& run_;
  std::vector<std::optional<Look>> looks_;  // one a key byte; none before the forms
  std::vector<ScreenState> shown_;          // one a read
  std::size_t reads_ = 0;
  int failures_ = 0;

  const FormCase* form_ = nullptr;
  std::map<std::string, Given> given_;
  std::vector<std::string> begun_;
  int runs_ = 0;
  std::size_t step_ = 0, target_ = 0;
  bool at_confirmation_ = false;
  bool scan_next_ = false;                         // a 0 was read by a box or a field
  std::map<std::string, bool> marks_;              // box flag -> shows the mark in this run
  std::map<std::string, std::string> shown_text_;  // field -> typed in this run
};

}  // namespace vok
