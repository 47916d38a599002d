// The application the WebSocket tests type, for a browser to type, as JSON:
// the keys of each step (as a terminal sends them, UTF-8, in hex) and the
// screen the program must show after it, then the file the spool must hold.
//   web_expected_screens [FORM]
// FORM names the one position ticked as the form cases name it ("coder",
// unless told), or is "last": the last row of the choice, however many.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

int main(int argc, char** argv) {
  using namespace vok;  // main alone stands outside the program's namespace
  const std::string name = argc > 1 ? argv[1] : "coder";
  const auto& forms = form_cases();
  const auto form = name == "last" ? forms.end() - 1
                                   : std::find_if(forms.begin(), forms.end(),
                                                  [&](const FormCase& f) { return f.name == name; });
  if (form == forms.end()) {
    std::fprintf(stderr, "web_expected_screens: no form %s\n", name.c_str());
    return 2;
  }
  const Application& application = application_for(*form);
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
