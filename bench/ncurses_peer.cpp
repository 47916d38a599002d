#include "bench/ncurses_peer.h"

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1  // its move() and refresh() as functions, not macros
#include <curses.h>
#include <fcntl.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "console/cp437.h"
#include "terminal/output/palette.h"

namespace vok {

namespace {

// One pair for each of the 128 colours a cell can have, numbered from 1.
short pair_of(std::uint8_t colour) { return static_cast<short>(1 + (colour & 0x7F)); }

// xterm-256color's colours 0-7 and their bright half 8-15, in ANSI order.
short curses_colour(int dos) { return static_cast<short>(ansi_number(dos) + (dos & 8)); }

}  // namespace

NcursesPeer::NcursesPeer() {
  if (::pipe2(pipe_, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  ::fcntl(pipe_[0], F_SETFL, O_NONBLOCK);
  // Room for the largest refresh, which is drained only once it is written.
  ::fcntl(pipe_[1], F_SETPIPE_SZ, 1 << 20);
  out_ = ::fdopen(pipe_[1], "w");
  in_ = std::fopen("/dev/null", "r");
  if (out_ == nullptr || in_ == nullptr) throw std::runtime_error("fdopen");
  // A pipe has no size: ncurses takes it from the environment, and needs a
  // UTF-8 locale to write the glyphs as UTF-8.
  ::setenv("LINES", std::to_string(kRows).c_str(), 1);
  ::setenv("COLUMNS", std::to_string(kColumns).c_str(), 1);
  std::setlocale(LC_CTYPE, "C.UTF-8");
  screen_ = ::newterm("xterm-256color", out_, in_);
  if (screen_ == nullptr) throw std::runtime_error("newterm: no terminfo entry for xterm-256color");
  ::set_term(screen_);
  ::start_color();
  for (int c = 0; c < 128; ++c)
    ::init_pair(pair_of(static_cast<std::uint8_t>(c)), curses_colour(c & 15), curses_colour((c >> 4) & 7));
  setup_ = drain();
}

NcursesPeer::~NcursesPeer() {
  ::set_term(screen_);
  ::endwin();
  ::delscreen(screen_);
  std::fclose(out_);
  std::fclose(in_);
  ::close(pipe_[0]);
}

std::string NcursesPeer::draw(const ScreenState& state) {
  ::set_term(screen_);
  for (int y = 1; y <= kRows; ++y)
    for (int x = 1; x <= kColumns; ++x) {
      const std::uint8_t ch = state.ch(x, y);
      const wchar_t glyph[2] = {static_cast<wchar_t>(ch == 0 ? U' ' : cp437::kGlyphs[ch]), 0};
      cchar_t cell;
      ::setcchar(&cell, glyph, A_NORMAL, pair_of(state.colour(x, y)), nullptr);
      // The last cell cannot move the cursor on and says so; it is put all the same.
      ::mvadd_wch(y - 1, x - 1, &cell);
    }
  ::curs_set(state.cursor == CursorShape::Normal ? 1 : 0);
  ::move(state.y - 1, state.x - 1);
  ::refresh();
  return drain();
}

std::string NcursesPeer::drain() {
  std::fflush(out_);
  std::string out;
  char buffer[65536];
  for (ssize_t n; (n = ::read(pipe_[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
  return out;
}

}  // namespace vok
