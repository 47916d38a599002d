/*
 * Runs a position's form on its screen image, the six named functions differing only in the flag
 * whose table row they look up.
 */
#include "positions/positions.h"

namespace vok {

int run_position_form(Console& con, Answers& answers, const Position& p) {
  return engine::run_form(con, answers, p.image, p.form);
}

// position() throws std::logic_error if the table has no row for this flag, so removing a row
// breaks its function at run time, not in the build.
int CoderApp(Console& con, Answers& answers) {
  return run_position_form(con, answers, position(Flag::cod));
}
int MusoApp(Console& con, Answers& answers) {
  return run_position_form(con, answers, position(Flag::mus));
}
int AnsiApp(Console& con, Answers& answers) {
  return run_position_form(con, answers, position(Flag::ans));
}
int VgaApp(Console& con, Answers& answers) {
  return run_position_form(con, answers, position(Flag::vgag));
}
int DistroApp(Console& con, Answers& answers) {
  return run_position_form(con, answers, position(Flag::dist));
}
int TxtApp(Console& con, Answers& answers) {
  return run_position_form(con, answers, position(Flag::txts));
}

}  // namespace vok
