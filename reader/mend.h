// Reading a file that mail or FTP mangled on its way: line ends turned into
// LF, the zero padding stripped or turned into blanks, a DOS end-of-file mark
// or a signature after the last section. The answers of such a file are
// intact; only a reading that is the one possible is taken.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "reader/parse.h"

namespace vok {

struct Reading {
  // The application, or where the file stops matching the layout as written.
  std::variant<Application, Mismatch> result;
  std::vector<std::string> repairs;  // what was mended, in words; empty: nothing
  // Why no mended reading was taken, when one was tried and that helps: it
  // could be mended in more than one way, or where a file with mail's line
  // ends stops matching with them.
  std::string ambiguity;
};

// Reads `bytes` against `layout`; when they do not match as written, tries
// the mangled forms. `whole` is false when `bytes` are only the first part of
// a longer file: such a file is never mended.
Reading read_application(std::string_view bytes, const Layout& layout = {}, bool whole = true);

// No mangled file the reader mends is longer: the longest application file
// and text after it.
std::size_t longest_mended_file(const Layout& layout = {});

// What a refused file's complaint says: where it stops matching, and why no
// mended reading was taken when one was tried.
std::string describe(std::string_view bytes, const Reading& reading);

}  // namespace vok
