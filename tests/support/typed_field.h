// An answer put straight into its field buffer, as the line reader leaves it
// once the applicant has typed it: for tests of what reads the answers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "answers/answers.h"

namespace vok {

// Byte 0 the field's limit, byte 1 the count, then the characters and a zero.
inline void typed(Answers& a, Text t, std::string_view text) {
  const auto f = a.field(t);
  f[0] = info(t).limit;
  f[1] = static_cast<std::uint8_t>(text.size());
  std::copy(text.begin(), text.end(), f.begin() + 2);
  f[2 + text.size()] = 0;
}

}  // namespace vok
