#include "terminal/charset/encoding.h"

namespace vok {

const LineDrawingSwitch& Encoding::line_drawing() const {
  static const LineDrawingSwitch none;
  return none;
}

}  // namespace vok
