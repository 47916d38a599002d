// The application the WebSocket tests type, for a browser to type, as JSON:
// the keys of each step (as a terminal sends them, UTF-8, in hex) and the
// screen the program must show after it, then the file the spool must hold.
#include <cstdio>
#include <string>

#include "tests/web/application.h"
#include "console/cp437.h"

namespace vok {

namespace {

// Takes down what a Typing sends; the browser test makes its own waits.
class Recorder : public KeysAndScreen {
 public:
  void send(std::string_view bytes) override { keys += bytes; }
  bool wait_for(const std::function<bool()>&, Duration) override { return true; }
  const vt::Screen& screen() const override { return screen_; }

  std::string keys;

 private:
  vt::Screen screen_{80, 25};
};

void print_hex(const std::string& bytes) {
  for (const unsigned char byte : bytes) std::printf("%02x", byte);
}

}  // namespace

}  // namespace vok

int main() {
  using namespace vok;  // main alone stands outside the program's namespace
  const Application& application = coder_application();
  std::printf("{\"steps\":[");
  for (const ApplicationStep& step : application.steps) {
    Recorder recorder;
    (void)step.typing.play(recorder);
    const ScreenState& s = step.screen;
    std::printf("%s{\"what\":\"%s\",\"keys\":\"", &step == &application.steps.front() ? "" : ",", step.what.c_str());
    print_hex(recorder.keys);
    std::printf("\",\"x\":%d,\"y\":%d,\"cells\":[", s.x, s.y);
    for (int y = 1; y <= 25; ++y)
      for (int x = 1; x <= 80; ++x) {
        const char32_t glyph = cp437::kGlyphs[s.ch(x, y)];
        std::printf("%s[%u,%d,%d]", x == 1 && y == 1 ? "" : ",", static_cast<unsigned>(glyph ? glyph : U' '),
                    s.colour(x, y) & 15, s.colour(x, y) >> 4);
      }
    std::printf("]}");
  }
  std::printf("],\"file\":\"");
  print_hex(application.file);
  std::printf("\"}\n");
  return 0;
}
