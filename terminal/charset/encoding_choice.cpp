#include "terminal/charset/encoding_choice.h"

#include <langinfo.h>

#include <array>
#include <cctype>
#include <clocale>
#include <cstdlib>

namespace vok {

namespace {

// Terminal types that speak code page 437: MS-DOS's ANSI.SYS and the PC
// consoles that copy it (their terminfo entries send code page 437 bytes for
// line drawing), and the BBS terminals. A trailing '*' takes in the family.
constexpr std::array<std::string_view, 12> kCp437Terminals = {
    "ansi",         "ansi-m",    "ansi-bbs",   "ansi80x25", "ansi.sys",  "ansi.sysk",
    "ansi.sys-old", "nansi.sys", "nansi.sysk", "pcansi*",   "syncterm*", "avatar*",
};

bool names(std::string_view pattern, std::string_view term) {
  if (pattern.ends_with('*')) return term.starts_with(pattern.substr(0, pattern.size() - 1));
  return term == pattern;
}

}  // namespace

std::string_view codeset_in_name(std::string_view locale) {
  const std::size_t dot = locale.find('.');
  if (dot == std::string_view::npos) return {};
  const std::string_view rest = locale.substr(dot + 1);
  return rest.substr(0, rest.find('@'));
}

std::string locale_codeset() {
  if (std::setlocale(LC_ALL, "") != nullptr) return nl_langinfo(CODESET);
  // The environment names a locale this machine lacks, as often over SSH,
  // where the client's LANG comes along: the terminal still speaks the
  // codeset that the name gives.
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* name = std::getenv(variable);
    if (name == nullptr || *name == '\0') continue;
    const std::string_view codeset = codeset_in_name(name);
    if (!codeset.empty()) return std::string(codeset);
    break;
  }
  return nl_langinfo(CODESET);
}

bool is_utf8(std::string_view codeset) {
  std::string letters;
  for (const char c : codeset) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) != 0) letters += static_cast<char>(std::tolower(u));
  }
  return letters == "utf8";
}

bool speaks_cp437(const char* term) {
  if (term == nullptr) return false;
  for (const std::string_view pattern : kCp437Terminals)
    if (names(pattern, term)) return true;
  return false;
}

std::unique_ptr<Encoding> choose_encoding(bool cp437, const char* term, const std::string& codeset,
                                          const Capabilities& caps) {
  if (cp437 || speaks_cp437(term)) return make_cp437_encoding();
  if (is_utf8(codeset)) return make_utf8_encoding();
  return make_codeset_encoding(codeset, caps);
}

}  // namespace vok
