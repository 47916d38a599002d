// The encodings every part of the application file uses, and its writers.
// They read the answers and append the file's bytes to `out`; writing the same
// answers twice gives the same bytes.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "answers/answers.h"
#include "writers/layout.h"

namespace vok {

// The file form of a text field buffer: the typed characters, then zero bytes
// to the buffer's full width.
std::string str_conv(std::span<const std::uint8_t> buffer);

// "Yes" when `yn` is 1, "No" for any other value.
void WrtYN(std::string& out, int yn);

// CR LF.
void Carr(std::string& out);

// Writes one description: literals, line ends, text fields (in their file
// form, exactly their stored width), flags as Yes/No.
void write_items(std::string& out, const Answers& answers, std::span<const Item> items);

// The header.
void WrtHeader(std::string& out, const Answers& answers);

}  // namespace vok
