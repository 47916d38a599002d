#include "tests/forms/form_walk.h"

#include <gtest/gtest.h>

#include "console/colours.h"
#include "console/cp437.h"
#include "tests/support/key_script.h"
#include "tests/support/screen_text.h"

namespace vok {

namespace {

const std::string kQuestion = "eVeRYTHiNG oK? [Y/N]";
const std::string kTickMark = "\xFE";

std::string glyphs(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) out += cp437::glyph_utf8(c);
  return out;
}

std::string padded(const std::string& text, std::size_t width) {
  return text + std::string(width - text.size(), ' ');
}

char hex(int colour) { return "0123456789ABCDEF"[colour & 15]; }

}  // namespace

FormWalk::FormWalk(AppRun& run) : run_(run) {
  run_.device.on_read = [this](const ScreenState& shown) { check(shown); };
}

void FormWalk::choose(const std::vector<int>& positions) {
  ScriptedDevice& d = run_.details();
  int row = 0;
  for (int p : positions) {
    // Down to a later row, up to an earlier one.
    const bool upward = p < row;
    for (int i = key_script::choice_moves(row, p, upward); i > 0; --i) d.ext(upward ? 72 : 80);
    d.key(' ');
    row = p;
  }
  d.enter();
  // Nothing is looked at before the first form.
  looks_.resize(run_.device.keys_left());
}

void FormWalk::begin(const FormCase& form) {
  form_ = &form;
  given_[form.name] = Given{};
  begun_.push_back(form.name);
  runs_ = 0;
  start_run();
}

void FormWalk::start_run() {
  ++runs_;
  step_ = target_ = 0;
  at_confirmation_ = false;
  scan_next_ = false;
  // The reveal draws every box empty; the form then marks each one whose
  // flag an earlier run left set.
  marks_.clear();
  for (const BoxCase& b : form_->boxes()) marks_[b.flag] = given_[form_->name].is_ticked(b.flag);
  shown_text_.clear();
}

FormWalk::Look FormWalk::look() const {
  Look l;
  for (const BoxCase& b : form_->boxes()) {
    const bool marked = marks_.count(b.flag) != 0 && marks_.at(b.flag);
    l.cells.push_back({b.x, b.y, marked ? glyphs(kTickMark) : " ", marked ? "F" : ""});
  }
  for (const LineCase& f : form_->lines()) {
    const auto it = shown_text_.find(f.field);
    const std::string typed = it == shown_text_.end() ? "" : it->second;
    l.cells.push_back({f.x, f.y, glyphs(padded(typed, static_cast<std::size_t>(f.capacity))),
                       std::string(typed.size(), hex(f.colour))});
  }
  const std::string run = form_->name + " run " + std::to_string(runs_);
  if (at_confirmation_) {
    l.what = run + " at the confirmation";
    l.prompt_line = padded(std::string(28, ' ') + kQuestion, 80);
    l.coloured_from = 29;
    l.coloured_to = 48;
    l.colour = hex(4);
    l.x = 49;
    l.y = kPromptRow;
    return l;
  }
  const StepCase& s = step();
  l.what = run + " step " + std::to_string(step_ + 1) + " target " + std::to_string(target_ + 1);
  l.prompt_line = padded(s.prompt, 80);
  l.coloured_from = 1;
  l.coloured_to = static_cast<int>(s.prompt.size());
  l.colour = hex(15);
  if (!s.boxes.empty()) {
    l.x = s.boxes[target_].x;
    l.y = s.boxes[target_].y;
  } else {
    const LineCase& f = s.lines[target_];
    const auto it = shown_text_.find(f.field);
    l.x = f.x + static_cast<int>(it == shown_text_.end() ? 0 : it->second.size());
    l.y = f.y;
  }
  return l;
}

void FormWalk::check(const ScreenState& shown) {
  const std::size_t at = reads_++;
  shown_.push_back(shown);
  if (at >= looks_.size() || !looks_[at] || failures_ > 3) return;
  const Look& l = *looks_[at];
  const int before =
      ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
  EXPECT_EQ(row_text(shown, kPromptRow), l.prompt_line) << l.what;
  EXPECT_EQ(row_colours(shown, kPromptRow, l.coloured_from, l.coloured_to),
            std::string(static_cast<std::size_t>(l.coloured_to - l.coloured_from + 1), l.colour))
      << l.what;
  EXPECT_EQ(shown.x, l.x) << l.what;
  EXPECT_EQ(shown.y, l.y) << l.what;
  for (const Cells& c : l.cells) {
    const int to = c.x + static_cast<int>(cp437::utf8_length(c.glyphs)) - 1;
    EXPECT_EQ(row_text(shown, c.y, c.x, to), c.glyphs) << l.what << " at " << c.x << "," << c.y;
    if (!c.colours.empty()) {
      EXPECT_EQ(row_colours(shown, c.y, c.x, c.x + static_cast<int>(c.colours.size()) - 1),
                c.colours)
          << l.what << " at " << c.x << "," << c.y;
    }
  }
  const int after =
      ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count();
  if (after != before) ++failures_;
}

void FormWalk::press(const std::string& bytes) {
  for (unsigned char c : bytes) press(c);
}

void FormWalk::press(int byte) {
  run_.device.key(byte);
  looks_.push_back(look());
  if (at_confirmation_) {
    // A raw read: an extended key's 0 reruns the form like any other key.
    if (byte == 'Y' || byte == 'y')
      form_ = nullptr;
    else
      start_run();
    return;
  }
  if (byte == 0 && !scan_next_) {
    scan_next_ = true;
    return;
  }
  const bool scan = scan_next_;
  scan_next_ = false;
  if (!step().boxes.empty()) return press_on_box(byte);
  if (scan) {
    if (byte == 75) type_into_field(8);  // cursor left edits like Backspace
    return;
  }
  type_into_field(byte);
}

void FormWalk::press_on_box(int code) {
  const BoxCase& b = step().boxes[target_];
  if (code == 13) return next_target();
  if (code != 32) return;
  Given& g = given_[form_->name];
  const bool ticked = !g.is_ticked(b.flag);
  if (ticked)
    g.ticked.insert(b.flag);
  else
    g.ticked.erase(b.flag);
  marks_[b.flag] = ticked;
}

void FormWalk::type_into_field(int byte) {
  const LineCase& f = step().lines[target_];
  std::string& typed = shown_text_[f.field];
  if (byte == 13) {
    given_[form_->name].texts[f.field] = typed;
    return next_target();
  }
  if (byte == 8) {
    if (!typed.empty()) typed.pop_back();
    return;
  }
  if (static_cast<int>(typed.size()) < f.capacity) typed += static_cast<char>(byte);
}

void FormWalk::next_target() {
  const std::size_t targets = step().boxes.empty() ? step().lines.size() : step().boxes.size();
  if (++target_ < targets) return;
  target_ = 0;
  if (++step_ == form_->steps.size()) at_confirmation_ = true;
}

void FormWalk::answer(const std::vector<std::string>& box_keys,
                      const std::vector<std::string>& typed) {
  std::size_t box = 0, line = 0;
  while (form_ != nullptr && !at_confirmation_) {
    if (!step().boxes.empty())
      press(box_keys.at(box++));
    else
      press(typed.at(line++));
    press(13);
  }
}

void FormWalk::answer_empty() {
  answer(std::vector<std::string>(form_->boxes().size()),
         std::vector<std::string>(form_->lines().size()));
}

std::string FormWalk::expected_file() const {
  std::string file = expected::header("", "", "");
  for (const FormCase& f : form_cases())
    for (const std::string& name : begun_)
      if (name == f.name) file += f.section(given_.at(name));
  return file;
}

}  // namespace vok
