// Reads a received application file against the layout the program writes:
// the header, then each ticked position's section in the fixed order.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "positions/positions.h"

namespace vok {

// The descriptions a file is read against: the program's own by default; a
// test may pass others.
struct Layout {
  std::span<const Item> header = kHeader;
  std::span<const Section> sections = position_sections();
};

// One item of a description as it stands in the file.
struct Found {
  const Item* item;
  std::string text;  // a Field's typed bytes (code page 437), padding removed
  bool yes = false;  // a YesNo's value
};

// The header (section == nullptr) or one section, every item in file order.
struct Block {
  const Section* section = nullptr;
  std::vector<Found> found;
};

struct Application {
  std::vector<Block> blocks;  // the header first, then the sections present
};

// Where a file stops matching its layout, counted in bytes from 0, and what
// the layout wanted there.
struct Mismatch {
  std::size_t offset;
  std::string expected;
  std::string found{};  // when empty, the byte at `offset` (or the file's end)
};

// The bytes that open a section and tell it from the others: its leading
// line ends and its title, up to the first answer.
std::string opening(const Section& s);

std::variant<Application, Mismatch> parse_application(std::string_view bytes,
                                                      const Layout& layout = {});

// No file that matches `layout` is longer: every section present, every flag
// "Yes". A reader need not look further to know where a file stops matching.
std::size_t longest_file(const Layout& layout = {});

// What stands at `m`'s offset in `bytes`, as a message names it: the found
// text the mismatch has, else the byte there, or the end of the file.
std::string found_at(std::string_view bytes, const Mismatch& m);

// "offset N: expected ..., found ..." for `bytes` that failed with `m`.
std::string describe(std::string_view bytes, const Mismatch& m);

}  // namespace vok
