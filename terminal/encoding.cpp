#include "encoding.h"

const LineDrawingSwitch& Encoding::line_drawing() const {
  static const LineDrawingSwitch none;
  return none;
}
