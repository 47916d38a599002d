/*
 * Sorts the byte count of each screen in the reference session by that screen's moment, and turns
 * the sums into session totals and averages. The counts must be in the session's frame order,
 * since the index alone pairs a count with its frame.
 */
#include "bench/output_figures.h"

#include <stdexcept>

#include "bench/reference_session.h"
#include "console/cp437.h"

namespace vok {

OutputFigures summarise(const std::vector<std::size_t>& bytes) {
  const std::vector<Frame>& frames = reference_session();
  if (bytes.size() != frames.size()) throw std::logic_error("one figure per screen");
  OutputFigures f;
  std::size_t reveal = 0, wipe = 0, bouncer = 0, typed = 0, typed_count = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const Frame& frame = frames[i];
    const std::size_t b = bytes[i];
    f.session += b;
    if (b > 0) ++f.writes;
    // Cells, cursor position and cursor shape all match the screen before, so bytes spent here
    // show nothing new.
    if (i > 0 && frame.state.cells == frames[i - 1].state.cells && frame.state.x == frames[i - 1].state.x &&
        frame.state.y == frames[i - 1].state.y && frame.state.cursor == frames[i - 1].state.cursor) {
      ++f.unchanged;
      f.unchanged_bytes += b;
    }
    switch (frame.moment) {
      case Moment::Reveal: reveal += b; break;
      case Moment::Wipe: wipe += b; break;
      case Moment::BouncerText:
      case Moment::BouncerRestore: bouncer += b; break;
      case Moment::TypedCharacter: {
        typed += b;
        ++typed_count;
        // The cursor and the colour are already right when the character
        // before was typed into the same field, unless that was a blank,
        // which sets no foreground.
        if (frames[i - 1].moment == Moment::TypedCharacter && frame.state.x >= 3 &&
            !cp437::shows_blank(frames[i - 1].state.ch(frame.state.x - 2, frame.state.y))) {
          ++f.typed_in_run;
          // The cursor rests one column past the echo: at x = 12 the new character is in column 11
          // and the one before it in 10, hence the x >= 3 above.
          const std::uint8_t echoed = frame.state.ch(frame.state.x - 1, frame.state.y);
          if (b == cp437::glyph_utf8(echoed).size()) ++f.typed_in_run_at_glyph;
        }
        break;
      }
      case Moment::Other: break;
    }
  }
  f.reveal = static_cast<double>(reveal) / kPasses;
  f.wipe = static_cast<double>(wipe) / kPasses;
  // Text and restore screens share one sum, divided by steps rather than by screens.
  f.bouncer_step = static_cast<double>(bouncer) / kBouncerSteps;
  f.typed = typed_count == 0 ? 0 : static_cast<double>(typed) / static_cast<double>(typed_count);
  return f;
}

}  // namespace vok
