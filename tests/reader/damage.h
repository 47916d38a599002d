// Damaged copies of application files and the report each must give.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "reader/parse.h"
#include "tests/reader/file_bytes.h"

namespace vok {

// `bytes` with `replacement` written over them from `at` on.
inline std::string with(std::string bytes, std::size_t at, std::string_view replacement) {
  bytes.resize(std::max(bytes.size(), at + replacement.size()));
  std::copy(replacement.begin(), replacement.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
  return bytes;
}

// A file that does not match, where it must stop matching, and the message.
struct Damage {
  const char* what;
  std::string bytes;
  std::size_t offset;
  std::string message;  // describe()'s text, or a part of it
};

inline void expect_damage(const Damage& d, const Layout& layout = {}) {
  const Mismatch m = mismatch_of(d.bytes, layout);
  EXPECT_EQ(m.offset, d.offset) << d.what << ": " << m.expected;
  const std::string said = describe(d.bytes, m);
  EXPECT_NE(said.find(d.message), std::string::npos) << d.what << ": " << said;
  EXPECT_EQ(said.rfind("offset " + std::to_string(d.offset) + ": expected ", 0), 0u) << said;
}

}  // namespace vok
