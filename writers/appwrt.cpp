#include <algorithm>

#include "writers/appwrt.h"

namespace vok {

std::string str_conv(std::span<const std::uint8_t> buffer) {
  // Byte 1 is the length the line reader left; bytes 2 on are what was typed.
  const std::size_t n = std::min<std::size_t>(buffer[1], buffer.size() - 2);
  std::string form(reinterpret_cast<const char*>(buffer.data()) + 2, n);
  form.resize(buffer.size(), '\0');
  return form;
}

void WrtYN(std::string& out, int yn) { out += yn == 1 ? "Yes" : "No"; }

void Carr(std::string& out) { out += "\r\n"; }

void write_items(std::string& out, const Answers& answers, std::span<const Item> items) {
  for (const Item& item : items) {
    switch (item.piece) {
      case Piece::Literal:
        out += item.literal;
        break;
      case Piece::LineEnd:
        Carr(out);
        break;
      case Piece::Field:
        out += str_conv(answers.field(item.field));
        break;
      case Piece::YesNo:
        WrtYN(out, answers.flag(item.flag) == 1 ? 1 : 0);
        break;
    }
  }
}

void WrtHeader(std::string& out, const Answers& answers) { write_items(out, answers, kHeader); }

}  // namespace vok
