#include "reader/render.h"

#include <algorithm>

#include "reader/decode.h"
#include "reader/spool.h"

namespace vok {

namespace {

// `"name":value` of every answer of a block, comma-separated.
std::string json_answers(const Block& block) {
  std::string out;
  for (const Found& f : block.found) {
    std::string_view name;
    std::string value;
    if (f.item->piece == Piece::Field) {
      name = info(f.item->field).name;
      value = json_string_cp437(f.text);
    } else if (f.item->piece == Piece::YesNo) {
      name = info(f.item->flag).name;
      value = f.yes ? "true" : "false";
    } else {
      continue;
    }
    if (!out.empty()) out += ',';
    out += json_string_utf8(name) + ':' + value;
  }
  return out;
}

// The members of an application's JSON object after its "file": the
// header's answers, "positions" and "sections".
std::string json_members(const Application& app) {
  std::string out;
  std::string positions;
  std::string sections;
  for (const Block& block : app.blocks) {
    const std::string answers = json_answers(block);
    if (block.section == nullptr) {
      if (!answers.empty()) out += answers + ',';
      continue;
    }
    const std::string flag = json_string_utf8(info(block.section->position).name);
    if (!positions.empty()) positions += ',';
    positions += flag;
    if (!sections.empty()) sections += ',';
    sections += flag + ":{" + answers + '}';
  }
  return out + "\"positions\":[" + positions + "],\"sections\":{" + sections + '}';
}

}  // namespace

std::string header_detail(const Application& app, std::string_view name) {
  for (const Found& f : app.blocks.front().found)
    if (f.item->piece == Piece::Field && info(f.item->field).name == name) return glyphs(f.text);
  return {};
}

std::string position_word(const Section& s) { return std::string(s.word.empty() ? s.name : s.word); }

std::string as_text(const Application& app) {
  std::string out;
  for (const Block& block : app.blocks) {
    for (const Found& f : block.found) {
      switch (f.item->piece) {
        case Piece::Literal: out += with_line_ends(f.item->literal); break;
        case Piece::LineEnd: out += '\n'; break;
        case Piece::Field: out += glyphs(f.text); break;
        case Piece::YesNo: out += f.yes ? "Yes" : "No"; break;
      }
    }
  }
  return out;
}

std::string as_json(std::string_view file, const Application& app) {
  return "{\"file\":" + json_string_utf8(file) + ',' + json_members(app) + '}';
}

}  // namespace vok

namespace vok {

namespace {

// The columns of the table, in characters.
constexpr std::size_t kTableWidth = 80;
constexpr std::size_t kArrivalWidth = 16;  // "2027-01-04 13:45"
constexpr std::size_t kHandleWidth = 14;
constexpr std::size_t kNameWidth = 16;
constexpr std::size_t kAgeWidth = 3;
constexpr std::size_t kLeastName = 6;
constexpr std::string_view kRepairedMark = "*";
constexpr std::string_view kDamagedMark = "!";

// Characters of UTF-8 text: its bytes less the continuation bytes.
std::size_t width_of(std::string_view utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// UTF-8 text in exactly `width` characters: padded with blanks, or cut with
// an ellipsis.
std::string fitted(std::string_view utf8, std::size_t width) {
  const std::size_t have = width_of(utf8);
  if (have <= width) return std::string(utf8) + std::string(width - have, ' ');
  std::string out;
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const bool starts = (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80;
    if (starts && ++n == width) break;
    out += utf8[i];
  }
  return out + "\u2026";
}

// The same cut from the front, for a path whose end says most.
std::string fitted_end(std::string_view utf8, std::size_t width) {
  const std::size_t have = width_of(utf8);
  if (have <= width) return std::string(utf8);
  std::size_t skip = have - (width - 1);
  std::size_t i = 0;
  while (i < utf8.size() && (skip > 0 || (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80)) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) --skip;
    ++i;
  }
  return "\u2026" + std::string(utf8.substr(i));
}

std::string joined_words(const std::vector<std::string>& words, std::string_view between) {
  std::string out;
  for (const std::string& w : words) {
    if (!out.empty()) out += between;
    out += w;
  }
  return out;
}

std::string plural(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// The header's text fields, in the file's order: the details a file holds.
std::vector<const TextInfo*> header_fields(const Layout& layout) {
  std::vector<const TextInfo*> out;
  for (const Item& item : layout.header)
    if (item.piece == Piece::Field) out.push_back(&info(item.field));
  return out;
}

// One CSV record: the cells, each made safe, and CR LF.
std::string csv_line(const std::vector<std::string>& cells) {
  std::string out;
  for (const std::string& c : cells) {
    if (!out.empty()) out += ',';
    out += csv_cell(c);
  }
  return out + "\r\n";
}

}  // namespace

std::string json_line(const Entry& e) {
  std::string head = "{\"file\":" + json_string_utf8(e.file);
  if (e.arrival) head += ",\"arrival\":\"" + iso_time(*e.arrival) + '"';
  if (e.app == nullptr) {
    head += ",\"error\":" + json_string_utf8(e.error);
    if (e.offset) {
      head += ",\"offset\":" + std::to_string(*e.offset) + ",\"expected\":" + json_string_utf8(e.expected) +
              ",\"found\":" + json_string_utf8(e.found);
    }
    return head + '}';
  }
  std::string line = head + ',' + json_members(*e.app);
  if (!e.repairs.empty()) {
    line += ",\"repaired\":[";
    for (std::size_t i = 0; i < e.repairs.size(); ++i) {
      if (i > 0) line += ',';
      line += json_string_utf8(e.repairs[i]);
    }
    line += ']';
  }
  return line + '}';
}

std::string text_block(const Entry& e) {
  std::string out = "==> " + e.shown + " <==\n";
  if (!e.repairs.empty()) out += "(repaired: " + joined_words(e.repairs, "; ") + ")\n";
  return out + as_text(*e.app) + '\n';
}

std::string Table::heading() const {
  return fitted("Arrival (UTC)", kArrivalWidth) + "   " + fitted("Handle", kHandleWidth) + ' ' +
         fitted("Name", kNameWidth) + ' ' + fitted("Age", kAgeWidth) + " Positions\n";
}

std::string Table::row(const Entry& e) {
  ++applications_;
  const std::string arrival = e.arrival ? table_time(*e.arrival) : "";
  std::string out = fitted(arrival, kArrivalWidth) + ' ';
  if (e.app == nullptr) {
    ++damaged_;
    const std::string said = "damaged: ";
    return out + std::string(kDamagedMark) + ' ' + said +
           fitted_end(e.shown, kTableWidth - kArrivalWidth - 3 - said.size()) + '\n';
  }
  if (!e.repairs.empty()) ++repaired_;
  out += std::string(e.repairs.empty() ? " " : kRepairedMark) + ' ';
  std::vector<std::string> words;
  for (const Block& b : e.app->blocks)
    if (b.section != nullptr) words.push_back(position_word(*b.section));
  const std::string positions = joined_words(words, " ");
  // A long list of positions takes room from the name, on its row alone.
  const std::size_t fixed = kArrivalWidth + 3 + kHandleWidth + 1 + 1 + kAgeWidth + 1;
  const std::size_t room = kTableWidth - fixed - kNameWidth;
  const std::size_t name_width =
      width_of(positions) <= room ? kNameWidth : std::max(kLeastName, kNameWidth - (width_of(positions) - room));
  out += fitted(header_detail(*e.app, "handle"), kHandleWidth) + ' ' + fitted(header_detail(*e.app, "name"), name_width) + ' ' +
         fitted(header_detail(*e.app, "age"), kAgeWidth) + ' ' +
         fitted(positions, std::min(width_of(positions), kTableWidth - fixed - name_width));
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out + '\n';
}

std::string Table::count() const {
  return plural(applications_, "application", "applications") + ", " + std::to_string(damaged_) + " damaged, " +
         std::to_string(repaired_) + " repaired\n";
}

std::string csv_cell(std::string_view text) {
  std::string cell(text);
  // As OWASP advises for CSV files: a leading quote keeps a spreadsheet from
  // reading the cell as a formula, and shows in it.
  if (!cell.empty() && std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos)
    cell.insert(0, 1, '\'');
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string quoted = "\"";
  for (const char c : cell) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + '"';
}

std::string csv_header(const Layout& layout) {
  std::vector<std::string> cells{"file", "arrival"};
  for (const TextInfo* t : header_fields(layout)) cells.emplace_back(t->name);
  for (const Section& s : layout.sections) cells.emplace_back(s.name);
  for (const Section& s : layout.sections) {
    for (const Item& item : s.items) {
      if (item.piece == Piece::Field) cells.push_back(std::string(s.name) + '.' + std::string(info(item.field).name));
      if (item.piece == Piece::YesNo) cells.push_back(std::string(s.name) + '.' + std::string(info(item.flag).name));
    }
  }
  cells.emplace_back("repaired");
  cells.emplace_back("error");
  return csv_line(cells);
}

std::string csv_row(const Entry& e, const Layout& layout) {
  std::vector<std::string> cells{e.shown, e.arrival ? csv_time(*e.arrival) : ""};
  const auto block_of = [&](const Section& s) -> const Block* {
    if (e.app == nullptr) return nullptr;
    for (const Block& b : e.app->blocks)
      if (b.section == &s) return &b;
    return nullptr;
  };
  for (const TextInfo* t : header_fields(layout)) cells.push_back(e.app ? header_detail(*e.app, t->name) : "");
  for (const Section& s : layout.sections) cells.emplace_back(e.app == nullptr ? "" : block_of(s) ? "Yes" : "No");
  for (const Section& s : layout.sections) {
    const Block* b = block_of(s);
    for (const Item& item : s.items) {
      if (item.piece != Piece::Field && item.piece != Piece::YesNo) continue;
      std::string value;
      if (b != nullptr) {
        for (const Found& f : b->found) {
          if (f.item != &item) continue;
          value = item.piece == Piece::Field ? glyphs(f.text) : f.yes ? "Yes" : "No";
        }
      }
      cells.push_back(std::move(value));
    }
  }
  cells.push_back(joined_words(e.repairs, "; "));
  cells.push_back(e.error);
  return csv_line(cells);
}

}  // namespace vok
