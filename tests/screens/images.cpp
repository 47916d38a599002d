#include "tests/screens/images.h"

#include "console/cp437.h"
#include "tests/support/screen_text.h"

namespace vok {

const Image& image(std::string_view name) {
  for (const Image& i : kImages)
    if (i.name == name) return i;
  ADD_FAILURE() << "no image named " << name;
  return kImages[0];
}

ScreenState load(const Image& image) {
  ScreenState s;
  s.cells = *image.image;
  return s;
}

char fg(std::uint8_t colour) { return "0123456789ABCDEF"[colour & 15]; }

std::string where(const Image& image, int row, int first, int last) {
  return std::string(image.name) + " row " + std::to_string(row) + " columns " +
         std::to_string(first) + "-" + std::to_string(last);
}

::testing::AssertionResult cells_are(const Image& image, int row, int first,
                                     std::string_view glyphs, std::string_view colours) {
  const int last = first + static_cast<int>(cp437::utf8_length(glyphs)) - 1;
  const ScreenState s = load(image);
  const std::string found_glyphs = row_text(s, row, first, last);
  std::string found_colours = row_colours(s, row, first, last);
  for (std::size_t i = 0; i < colours.size() && i < found_colours.size(); ++i)
    if (colours[i] == ' ') found_colours[i] = ' ';
  if (found_glyphs == glyphs && found_colours == colours) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << where(image, row, first, last) << "\n  expected \"" << glyphs << "\"\n     found \""
         << found_glyphs << "\"\n  colours  \"" << colours << "\"\n     found \"" << found_colours
         << "\"";
}

::testing::AssertionResult blank(const Image& image, int row, int first, int last) {
  const std::string found = row_text(load(image), row, first, last);
  if (found == std::string(static_cast<std::size_t>(last - first + 1), ' '))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << where(image, row, first, last) << " should be blank, found \"" << found << "\"";
}

}  // namespace vok
