#include "reader/render.h"

#include "reader/decode.h"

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

}  // namespace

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
  std::string out = "{\"file\":" + json_string_utf8(file);
  std::string positions;
  std::string sections;
  for (const Block& block : app.blocks) {
    const std::string answers = json_answers(block);
    if (block.section == nullptr) {
      if (!answers.empty()) out += ',' + answers;
      continue;
    }
    const std::string flag = json_string_utf8(info(block.section->position).name);
    if (!positions.empty()) positions += ',';
    positions += flag;
    if (!sections.empty()) sections += ',';
    sections += flag + ":{" + answers + '}';
  }
  return out + ",\"positions\":[" + positions + "],\"sections\":{" + sections + "}}";
}

}  // namespace vok
