#include <algorithm>
#include <cstring>

#include "appwrt.h"

void str_conv(std::span<std::uint8_t> p) {
  const std::size_t n = std::min<std::size_t>(p[1], p.size() - 2);
  std::memmove(p.data(), p.data() + 2, n);
  std::fill(p.begin() + static_cast<std::ptrdiff_t>(n), p.end(), std::uint8_t{0});
}

void WrtYN(AppFile& app, int yn) { app.write(yn == 1 ? "Yes" : "No"); }

void Carr(AppFile& app) { app.write("\r\n"); }

void write_items(AppFile& app, Answers& answers, std::span<const Item> items) {
  for (const Item& item : items) {
    switch (item.piece) {
      case Piece::Literal:
        app.write(item.literal);
        break;
      case Piece::LineEnd:
        Carr(app);
        break;
      case Piece::Field: {
        const auto buffer = answers.field(item.field);
        str_conv(buffer);
        app.write(buffer);
        break;
      }
      case Piece::YesNo:
        WrtYN(app, answers.flag(item.flag) == 1 ? 1 : 0);
        break;
    }
  }
}
