// What a way of drawing the reference session costs, from the bytes it
// writes for each screen: the whole session and its typical moments.
#pragma once

#include <cstddef>
#include <vector>

namespace vok {

struct OutputFigures {
  std::size_t session = 0;          // bytes for the whole session
  std::size_t writes = 0;           // screens that cost any byte
  std::size_t unchanged = 0;        // screens the same as the one before
  std::size_t unchanged_bytes = 0;  // what those cost
  double reveal = 0;                // one reveal, 26 steps (the mean of the eight)
  double wipe = 0;                  // one wipe, 26 steps (the mean of the eight)
  double bouncer_step = 0;          // the text drawn and the cells put back (the mean of the eight)
  double typed = 0;                 // one typed character (the mean of them all)
  std::size_t typed_in_run = 0;           // typed characters that follow a glyph typed in the same field
  std::size_t typed_in_run_at_glyph = 0;  // of those, the ones that cost only the glyph's bytes
};

// `bytes` holds, for each screen of the reference session, what drawing it cost.
OutputFigures summarise(const std::vector<std::size_t>& bytes);

}  // namespace vok
