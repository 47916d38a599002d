// The program's images by name, and cell checks whose failures say where.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "console/screen.h"
#include "positions/positions.h"

namespace vok {

using Image = NamedImage;

// The intro, the details screen, then each position's form image.
inline const std::span<const Image>& kImages = kScreenImages;

// The form images, the details screen first, and the position images among
// them.
inline constexpr std::size_t kFirstForm = 1;
inline constexpr std::size_t kFirstPosition = 2;

const Image& image(std::string_view name);
ScreenState load(const Image& image);

// The colour character of a colour byte's foreground: a hex digit.
char fg(std::uint8_t colour);

// "CODERDATA row 8 columns 8-18"
std::string where(const Image& image, int row, int first, int last);

// Compares the cells of `row` from `first` on with `glyphs` (UTF-8, one code
// point a cell) and their foregrounds with `colours`, a hex digit a cell or a
// blank where the colour does not matter.
::testing::AssertionResult cells_are(const Image& image, int row, int first,
                                     std::string_view glyphs, std::string_view colours);

// Whether the cells from `first` to `last` of `row` are all blank.
::testing::AssertionResult blank(const Image& image, int row, int first, int last);

}  // namespace vok
