#include "reader/mend.h"

#include <algorithm>
#include <set>
#include <utility>

namespace vok {

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr char kDosEnd = '\x1a';
// Room for a mail signature or a footer after the last section.
constexpr std::size_t kMostTextAfter = 64 * 1024;
// What in text after the last section tells of a section: a run of dashes
// as long as this, or a label of the layout at least this long.
constexpr std::size_t kLongestDashes = 10;
constexpr std::size_t kShortestLabel = 8;

enum class Padding { Zeros, Blanks, Stripped };

// One way a file may have been mangled.
struct Mangling {
  bool lf_line_ends;
  Padding padding;
};

// A typed answer holds no CR (Enter ends it) and no zero byte (an extended
// key never lands in it).
bool typable(char c) { return c != '\r' && c != '\0'; }

class Mender {
 public:
  Mender(std::string_view bytes, const Layout& layout, Mangling how)
      : bytes_(bytes), layout_(layout), how_(how) {}

  // Every reading, up to two: one is the answer, two is an ambiguity.
  void run() {
    path_.emplace_back();
    items(kHeaderBlock, 0, 0);
  }

  struct Found_reading {
    Application app;
    std::size_t text_after_at;
  };
  std::vector<Found_reading> readings;
  std::size_t farthest = 0;  // the farthest place any reading reached

 private:
  static constexpr std::size_t kHeaderBlock = static_cast<std::size_t>(-1);

  std::string line_ends(std::string_view s) const {
    if (!how_.lf_line_ends) return std::string(s);
    std::string out;
    for (std::size_t at = 0; at < s.size(); ++at) {
      if (s.substr(at, 2) == kCrLf) continue;  // the CR of a CR LF
      out += s[at];
    }
    return out;
  }

  std::span<const Item> block_items(std::size_t block) const {
    return block == kHeaderBlock ? layout_.header : layout_.sections[block].items;
  }

  // The bytes that open section `s`, as this mangling left them.
  std::string opening(const Section& s) const { return line_ends(vok::opening(s)); }

  // Whether text after the last section may hold a section after all: a
  // zero byte (no signature has one), a line of dashes, a label of the
  // layout, or the start of a section's opening where the file ends. Then it
  // is damage, not a signature.
  bool may_hold_a_section(std::string_view rest) const {
    if (rest.find('\0') != std::string_view::npos) return true;
    if (rest.find(std::string(kLongestDashes, '-')) != std::string_view::npos) return true;
    const auto holds_a_label = [&](std::span<const Item> items) {
      for (const Item& item : items) {
        if (item.piece != Piece::Literal) continue;
        const std::string label = line_ends(item.literal);
        const bool blank = label.find_first_not_of(" -") == std::string::npos;
        if (label.size() >= kShortestLabel && !blank && rest.find(label) != std::string_view::npos) return true;
      }
      return false;
    };
    if (holds_a_label(layout_.header)) return true;
    for (const Section& s : layout_.sections) {
      if (holds_a_label(s.items)) return true;
      const std::string key = opening(s);
      std::size_t title_at = 0;
      while (title_at < key.size() && (key[title_at] == '\r' || key[title_at] == '\n')) ++title_at;
      if (rest.size() > title_at && std::string_view(key).starts_with(rest)) return true;
    }
    return false;
  }

  void record(std::size_t text_after_at) {
    Application app;
    app.blocks = path_;
    readings.push_back({std::move(app), text_after_at});
  }

  bool enough() const { return readings.size() >= 2; }

  // At the end of the header or a section: the end of the file, a section
  // that may still come, or text after the last section.
  void block_end(std::size_t next, std::size_t pos) {
    if (pos == bytes_.size()) {
      record(pos);
      return;
    }
    for (std::size_t i = next; i < layout_.sections.size() && !enough(); ++i) {
      if (!bytes_.substr(pos).starts_with(opening(layout_.sections[i]))) continue;
      path_.push_back(Block{&layout_.sections[i], {}});
      items(i, 0, pos);
      path_.pop_back();
    }
    if (!enough() && bytes_.size() - pos <= kMostTextAfter && !may_hold_a_section(bytes_.substr(pos)))
      record(pos);
  }

  void matched(std::size_t block, std::size_t i, std::size_t pos, Found found) {
    path_.back().found.push_back(std::move(found));
    items(block, i + 1, pos);
    path_.back().found.pop_back();
  }

  void items(std::size_t block, std::size_t i, std::size_t pos) {
    const std::span<const Item> list = block_items(block);
    if (i == list.size()) {
      block_end(block == kHeaderBlock ? 0 : block + 1, pos);
      return;
    }
    // A place that gave no reading once gives none again.
    const auto state = std::make_pair(&list[i], pos);
    if (dead_.contains(state)) return;
    const std::size_t before = readings.size();
    farthest = std::max(farthest, pos);
    const Item& item = list[i];
    const std::string_view rest = bytes_.substr(pos);
    switch (item.piece) {
      case Piece::Literal:
      case Piece::LineEnd: {
        const std::string text = line_ends(item.piece == Piece::LineEnd ? kCrLf : item.literal);
        if (rest.starts_with(text)) matched(block, i, pos + text.size(), Found{&item, {}});
        break;
      }
      case Piece::YesNo:
        if (rest.starts_with("Yes")) matched(block, i, pos + 3, Found{&item, {}, true});
        else if (rest.starts_with("No")) matched(block, i, pos + 2, Found{&item, {}, false});
        break;
      case Piece::Field: field(block, i, pos, info(item.field));
    }
    if (readings.size() == before) dead_.insert(state);
  }

  void field(std::size_t block, std::size_t i, std::size_t pos, const TextInfo& t) {
    const Item& item = block_items(block)[i];
    const std::string_view rest = bytes_.substr(pos);
    const std::size_t most = t.limit - 1u;
    switch (how_.padding) {
      case Padding::Zeros: {
        if (rest.size() < t.width) return;
        const std::string_view all = rest.substr(0, t.width);
        const std::size_t end = all.find('\0');
        if (end > most || all.find_first_not_of('\0', end) != std::string_view::npos) return;
        matched(block, i, pos + t.width, Found{&item, std::string(all.substr(0, end))});
        return;
      }
      case Padding::Blanks: {
        // The blanks an applicant typed at the end of an answer cannot be
        // told from the padding: they go with it.
        if (rest.size() < t.width) return;
        const std::string_view all = rest.substr(0, t.width);
        if (all.find('\0') != std::string_view::npos) return;
        const std::size_t last = all.find_last_not_of(' ');
        const std::size_t end = last == std::string_view::npos ? 0 : last + 1;
        if (end > most) return;
        matched(block, i, pos + t.width, Found{&item, std::string(all.substr(0, end))});
        return;
      }
      case Padding::Stripped:
        for (std::size_t n = 0; n <= std::min(most, rest.size()) && !enough(); ++n) {
          if (n > 0 && !typable(rest[n - 1])) return;
          matched(block, i, pos + n, Found{&item, std::string(rest.substr(0, n))});
        }
        return;
    }
  }

  std::string_view bytes_;
  const Layout& layout_;
  Mangling how_;
  std::vector<Block> path_;
  std::set<std::pair<const Item*, std::size_t>> dead_;
};

std::string what_after(std::string_view text) {
  if (text.find_first_not_of(kDosEnd) == std::string_view::npos)
    return "a DOS end-of-file mark (Ctrl-Z) after the last section";
  return std::to_string(text.size()) + (text.size() == 1 ? " byte" : " bytes") + " of text after the last section";
}

}  // namespace

Reading read_application(std::string_view bytes, const Layout& layout, bool whole) {
  Reading reading{parse_application(bytes, layout), {}, {}};
  if (!whole || std::holds_alternative<Application>(reading.result)) return reading;

  // A file with no CR LF at all lost them all; none of its answers held a CR.
  const bool lf = bytes.find(kCrLf) == std::string_view::npos && bytes.find('\n') != std::string_view::npos;
  struct Tried {
    Padding padding;
    const char* words;  // what was mended
  };
  constexpr Tried kPaddings[] = {
      {Padding::Zeros, nullptr},
      {Padding::Blanks, "zero padding turned into blanks"},
      {Padding::Stripped, "zero padding stripped"},
  };
  std::vector<std::pair<Application, std::vector<std::string>>> found;
  std::size_t farthest = 0;
  for (const Tried& t : kPaddings) {
    Mender m(bytes, layout, {lf, t.padding});
    m.run();
    farthest = std::max(farthest, m.farthest);
    for (auto& r : m.readings) {
      std::vector<std::string> repairs;
      if (lf) repairs.emplace_back("line ends LF instead of CR LF");
      if (t.words != nullptr) repairs.emplace_back(t.words);
      if (r.text_after_at < bytes.size()) repairs.push_back(what_after(bytes.substr(r.text_after_at)));
      found.emplace_back(std::move(r.app), std::move(repairs));
    }
  }
  if (found.size() == 1) {
    reading.result = std::move(found.front().first);
    reading.repairs = std::move(found.front().second);
  } else if (found.size() > 1) {
    reading.ambiguity = "it could be mended in more than one way, so it is not";
  } else if (lf && farthest > std::get<Mismatch>(reading.result).offset) {
    // Its line ends are mail's: where it stops matching as written says
    // little, where it stops with LF line ends says where the damage is.
    reading.ambiguity = "with LF line ends for CR LF it stops matching at offset " + std::to_string(farthest);
  }
  return reading;
}

std::size_t longest_mended_file(const Layout& layout) { return longest_file(layout) + kMostTextAfter; }

std::string describe(std::string_view bytes, const Reading& reading) {
  const std::string said = describe(bytes, std::get<Mismatch>(reading.result));
  return reading.ambiguity.empty() ? said : said + " (" + reading.ambiguity + ")";
}

}  // namespace vok
