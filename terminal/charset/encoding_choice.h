// Which encoding the terminal speaks: code page 437 when asked for or when the
// terminal's name says so, otherwise the codeset of the user's locale.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "terminal/charset/encoding.h"
#include "terminal/tty/capabilities.h"

namespace vok {

// The codeset of the user's locale: setlocale(LC_ALL, "") and then
// nl_langinfo(CODESET), which leaves the locale set.
std::string locale_codeset();

// The codeset named in a locale name, "en_GB.UTF-8@euro" -> "UTF-8"; empty
// when it names none.
std::string_view codeset_in_name(std::string_view locale);

// Whether `codeset` is UTF-8, however it is spelt (UTF-8, utf8, UTF8).
bool is_utf8(std::string_view codeset);

// Whether terminal type `term` (null: none) speaks code page 437 itself.
bool speaks_cp437(const char* term);

// `cp437`: the user asked for code page 437. `caps`: the terminal's
// line-drawing set, for a codeset that lacks box drawing.
std::unique_ptr<Encoding> choose_encoding(bool cp437, const char* term, const std::string& codeset,
                                          const Capabilities& caps);

}  // namespace vok
