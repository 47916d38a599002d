// The six sections of the application file, each a description that its
// writer runs and that a reader of received files can check against.
#pragma once

#include <span>
#include <string_view>

#include "writers/layout.h"

namespace vok {

// The dashed line that closes every section: 78 dashes, one fewer than the
// header's.
inline constexpr std::string_view kSectionEnd =
    "------------------------------------------------------------------------------";
static_assert(kSectionEnd.size() == 78);

extern const std::span<const Item> kCoderSection;
extern const std::span<const Item> kMusicianSection;
extern const std::span<const Item> kAnsiSection;
extern const std::span<const Item> kVgaSection;
extern const std::span<const Item> kDistroSection;
extern const std::span<const Item> kTxtSection;

}  // namespace vok
