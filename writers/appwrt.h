// The encodings every part of the application file uses, and its writers.
#pragma once

#include <span>

#include "answers.h"
#include "app_file.h"
#include "layout.h"

// Turns a text field buffer in place into its file form: the typed characters
// from byte 0 on, then zero bytes to the end of the buffer.
void str_conv(std::span<std::uint8_t> p);

// "Yes" when `yn` is 1, "No" for any other value.
void WrtYN(AppFile& app, int yn);

// CR LF.
void Carr(AppFile& app);

// Writes one description: literals, line ends, text fields (converted with
// str_conv, then their stored width), flags as Yes/No.
void write_items(AppFile& app, Answers& answers, std::span<const Item> items);

// The header.
void WrtHeader(AppFile& app, Answers& answers);
