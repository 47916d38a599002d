#include "terminal/output/palette.h"

#include <cstring>

namespace vok {

namespace {

// DOS numbers the colours blue, green, red from the low bit up; ANSI red,
// green, blue: DOS 1 (blue) is ANSI 4, DOS 4 (red) is ANSI 1.
constexpr int kAnsiOf[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void append_rgb(std::string& out, const char* lead, const Rgb& c) {
  out += lead;
  out += std::to_string(c.r) + ';' + std::to_string(c.g) + ';' + std::to_string(c.b);
}

}  // namespace

int ansi_number(int dos) { return kAnsiOf[dos & 7]; }

ColourMode colour_mode_from(const char* colorterm, int colours) {
  if (colorterm != nullptr && (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0))
    return ColourMode::TrueColour;
  if (colours >= 16) return ColourMode::Ansi16;
  return colours >= 8 ? ColourMode::Ansi8 : ColourMode::Mono;
}

bool bright_as_bold(ColourMode mode) { return mode == ColourMode::Ansi8 || mode == ColourMode::Mono; }

std::string sgr_parameters(ColourMode mode, int fg, int bg) {
  std::string out;
  if (mode == ColourMode::Mono) return out;
  if (mode == ColourMode::Ansi8 && fg >= 0) fg &= 7;
  if (fg >= 0) {
    if (mode == ColourMode::TrueColour) {
      append_rgb(out, "38;2;", kVgaColours[fg]);
    } else {
      // The bright half as 90-97 rather than bold: VTE no longer brightens
      // bold text, and bold would also thicken the glyphs.
      out += std::to_string((fg < 8 ? 30 : 90) + ansi_number(fg));
    }
  }
  if (bg >= 0) {
    if (!out.empty()) out += ';';
    if (mode == ColourMode::TrueColour) {
      append_rgb(out, "48;2;", kVgaColours[bg]);
    } else {
      out += std::to_string(40 + ansi_number(bg));
    }
  }
  return out;
}

}  // namespace vok
