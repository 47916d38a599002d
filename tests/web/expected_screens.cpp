// The screens and the file a browser test must find, from the program's own
// images and the file's format, as JSON: for the details given on the
// command line (name, handle, age, number) and no position.
#include <cstdio>
#include <string>

#include "applicant.h"
#include "cp437.h"
#include "expected_sections.h"

namespace {

void print_screen(const char* name, const ScreenState& s) {
  std::printf("\"%s\":{\"x\":%d,\"y\":%d,\"cells\":[", name, s.x, s.y);
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) {
      const char32_t glyph = cp437::kGlyphs[s.ch(x, y)];
      std::printf("%s[%u,%d,%d]", x == 1 && y == 1 ? "" : ",", static_cast<unsigned>(glyph ? glyph : U' '),
                  s.colour(x, y) & 15, s.colour(x, y) >> 4);
    }
  std::printf("]}");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: expected_screens NAME HANDLE AGE NUMBER\n");
    return 64;
  }
  const Details details{argv[1], argv[2], argv[3], argv[4]};
  std::printf("{");
  print_screen("details", details_screen());
  std::printf(",");
  print_screen("choice", choice_screen(details));
  std::printf(",");
  print_screen("closing", closing_screen());
  std::printf(",\"file\":\"");
  for (const unsigned char byte : expected::header(details.name, details.handle, details.age))
    std::printf("%02x", byte);
  std::printf("\"}\n");
  return 0;
}
