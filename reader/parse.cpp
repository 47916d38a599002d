#include "reader/parse.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "reader/decode.h"

namespace vok {

namespace {

constexpr std::string_view kCrLf = "\r\n";

// A literal as a message shows it: quoted, line ends spelled out, long ones cut.
std::string quoted(std::string_view s) {
  constexpr std::size_t kShown = 24;
  std::string out = "\"";
  for (const char c : s.substr(0, kShown)) {
    if (c == '\r') out += "\\r";
    else if (c == '\n') out += "\\n";
    else out += glyphs(std::string_view(&c, 1));
  }
  if (s.size() > kShown) out += "...";
  return out + '"';
}

// One byte as a message shows it: 'N', ' ', CR, byte 0x00.
std::string byte_shown(char c) {
  const auto b = static_cast<unsigned char>(c);
  if (b >= 32 && b < 127) return std::string("'") + c + "'";
  if (b == '\r') return "CR";
  if (b == '\n') return "LF";
  char hex[16];
  std::snprintf(hex, sizeof hex, "byte 0x%02X", b);
  return hex;
}

// Byte `n` of `s` that was wanted: 'm' of "Name: ".
std::string wanted(std::string_view s, std::size_t n) {
  return s.size() == 1 ? byte_shown(s[0]) : byte_shown(s[n]) + " of " + quoted(s);
}

// "the coder, musician or ansi section"
std::string section_list(const std::vector<const Section*>& sections) {
  std::string out = "the ";
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (i > 0) out += i + 1 == sections.size() ? " or " : ", ";
    out += sections[i]->name;
  }
  return out + " section";
}

class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool at_end() const { return pos_ == bytes_.size(); }
  std::size_t pos() const { return pos_; }

  // How many bytes of `s` stand at the current place.
  std::size_t common(std::string_view s) const {
    const std::string_view rest = bytes_.substr(pos_);
    const auto [a, b] = std::mismatch(s.begin(), s.end(), rest.begin(), rest.end());
    return static_cast<std::size_t>(a - s.begin());
  }
  bool starts_with(std::string_view s) const { return common(s) == s.size(); }

  std::optional<Mismatch> items(std::span<const Item> items, Block& block, const std::string& where) {
    for (const Item& item : items) {
      Found found{&item, {}};
      std::optional<Mismatch> m;
      switch (item.piece) {
        case Piece::Literal: m = literal(item.literal, where); break;
        case Piece::LineEnd: m = literal(kCrLf, where); break;
        case Piece::Field: m = field(info(item.field), found, where); break;
        case Piece::YesNo: m = yes_no(info(item.flag), found, where); break;
      }
      if (m) return m;
      block.found.push_back(std::move(found));
    }
    return std::nullopt;
  }

 private:
  std::optional<Mismatch> literal(std::string_view s, const std::string& where) {
    const std::size_t n = common(s);
    if (n < s.size()) {
      const std::string what = s == kCrLf ? std::string("a line end (CR LF)") : wanted(s, n);
      return Mismatch{pos_ + n, what + " in " + where};
    }
    pos_ += s.size();
    return std::nullopt;
  }

  // The typed text, then zero bytes to the stored width: at most L - 1
  // characters can be typed, and nothing but zeros follows them.
  std::optional<Mismatch> field(const TextInfo& t, Found& found, const std::string& where) {
    const std::string name = "field " + std::string(t.name);
    bool padding = false;
    for (std::size_t i = 0; i < t.width; ++i) {
      const std::size_t at = pos_ + i;
      if (at == bytes_.size())
        return Mismatch{at, "the rest of " + name + " (" + std::to_string(t.width) + " bytes) in " + where};
      const char b = bytes_[at];
      if (b == '\0') {
        padding = true;
      } else if (padding) {
        return Mismatch{at, "only zero bytes after the text of " + name + " in " + where};
      } else if (i + 1 >= t.limit) {
        return Mismatch{at, "the zero byte that ends " + name + " (" + std::to_string(t.limit - 1) +
                                " characters at most) in " + where};
      } else {
        found.text += b;
      }
    }
    pos_ += t.width;
    return std::nullopt;
  }

  std::optional<Mismatch> yes_no(const FlagInfo& f, Found& found, const std::string& where) {
    for (const std::string_view word : {"Yes", "No"}) {
      if (starts_with(word)) {
        found.yes = word == "Yes";
        pos_ += word.size();
        return std::nullopt;
      }
    }
    return Mismatch{pos_ + std::max(common("Yes"), common("No")),
                    "\"Yes\" or \"No\" for flag " + std::string(f.name) + " in " + where};
  }

  std::string_view bytes_;
  std::size_t pos_ = 0;
};

// No section that may still come opens here: say what could have stood here,
// or name the section that did, out of its place.
Mismatch no_section(const Reader& r, std::span<const Section> sections, std::size_t next,
                    const Application& app) {
  std::vector<const Section*> allowed;
  for (std::size_t i = next; i < sections.size(); ++i) allowed.push_back(&sections[i]);
  const std::string could = allowed.empty() ? "the end of the file"
                                            : "the end of the file or " + section_list(allowed);

  for (std::size_t j = 0; j < next; ++j) {
    const Section& s = sections[j];
    const std::string key = opening(s);
    if (key.empty() || !r.starts_with(key)) continue;
    const bool seen = std::any_of(app.blocks.begin(), app.blocks.end(),
                                  [&](const Block& b) { return b.section == &s; });
    const std::string found = seen ? "a second " + std::string(s.name) + " section"
                                   : "the " + std::string(s.name) + " section after the " +
                                         std::string(app.blocks.back().section->name) + " section";
    return Mismatch{r.pos(), could, found};
  }

  std::size_t best = 0;
  for (const Section* s : allowed) best = std::max(best, r.common(opening(*s)));
  if (best == 0) return Mismatch{r.pos(), could};
  std::vector<const Section*> closest;
  for (const Section* s : allowed)
    if (r.common(opening(*s)) == best) closest.push_back(s);
  const std::string key = opening(*closest.front());
  const std::string what = closest.size() == 1 ? wanted(key, best) + ", the opening of " : "the opening of ";
  return Mismatch{r.pos() + best, what + section_list(closest)};
}

}  // namespace

std::string opening(const Section& s) {
  std::string key;
  for (const Item& item : s.items) {
    if (item.piece == Piece::LineEnd) {
      key += kCrLf;
    } else {
      if (item.piece == Piece::Literal) key += item.literal;
      break;
    }
  }
  return key;
}

std::variant<Application, Mismatch> parse_application(std::string_view bytes, const Layout& layout) {
  Reader r(bytes);
  Application app;
  app.blocks.emplace_back();
  if (auto m = r.items(layout.header, app.blocks.back(), "the header")) return *m;

  // Sections come in the layout's order, each at most once: `next` is the
  // first that may still come.
  std::size_t next = 0;
  while (!r.at_end()) {
    std::size_t i = next;
    while (i < layout.sections.size() && !r.starts_with(opening(layout.sections[i]))) ++i;
    if (i == layout.sections.size()) return no_section(r, layout.sections, next, app);
    const Section& s = layout.sections[i];
    app.blocks.push_back(Block{&s, {}});
    if (auto m = r.items(s.items, app.blocks.back(), "the " + std::string(s.name) + " section")) return *m;
    next = i + 1;
  }
  return app;
}

std::size_t longest_file(const Layout& layout) {
  const auto longest = [](std::span<const Item> items) {
    std::size_t n = 0;
    for (const Item& item : items) {
      switch (item.piece) {
        case Piece::Literal: n += item.literal.size(); break;
        case Piece::LineEnd: n += kCrLf.size(); break;
        case Piece::Field: n += info(item.field).width; break;
        case Piece::YesNo: n += 3; break;
      }
    }
    return n;
  };
  std::size_t n = longest(layout.header);
  for (const Section& s : layout.sections) n += longest(s.items);
  return n;
}

std::string found_at(std::string_view bytes, const Mismatch& m) {
  if (!m.found.empty()) return m.found;
  return m.offset < bytes.size() ? byte_shown(bytes[m.offset]) : "the end of the file";
}

std::string describe(std::string_view bytes, const Mismatch& m) {
  return "offset " + std::to_string(m.offset) + ": expected " + m.expected + ", found " + found_at(bytes, m);
}

}  // namespace vok
