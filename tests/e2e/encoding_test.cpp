// The program in each character set a terminal may speak, as a person runs
// it: the locale's codeset, --cp437 and the code page 437 terminal types. The
// output is read back in the terminal's own codeset (iconv into libvterm),
// checked cell by cell against the console, and the typed characters must
// reach the file as their code page 437 bytes.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "terminal/charset/encoding.h"
#include "terminal/tty/capabilities.h"
#include "tests/e2e/applicant.h"
#include "tests/e2e/checks.h"
#include "tests/e2e/screen_check.h"
#include "tests/support/encoded_glyphs.h"
#include "tests/support/expected_sections.h"
#include "tests/support/pty_session.h"
#include "tests/support/screen_text.h"
#include "tests/support/temp_dir.h"

namespace vok {

namespace {

Capabilities entry(const char* term) {
  const CapabilityReading r = read_capabilities(term, -1);
  return r.caps ? *r.caps : Capabilities{};
}

struct EncodingRun {
  const char* what;
  std::vector<std::string> env;
  std::vector<std::string> args;
  std::string codeset;  // what the terminal reads
  std::function<std::unique_ptr<Encoding>()> encoding;  // what it must be sent
  std::string typed_name;   // as the terminal sends it
  std::string stored_name;  // in code page 437
  // An 8-colour entry (the Linux console's, ANSI.SYS's) has the bright
  // foregrounds sent as bold, which those terminals show bright.
  bool bold_is_bright = false;
};

const EncodingRun kRuns[] = {
    {"C locale", {"TERM=xterm-256color", "LANG=C"}, {}, "ANSI_X3.4-1968",
     [] { return make_codeset_encoding("ANSI_X3.4-1968", entry("xterm-256color")); }, "Jo\xE9x", "Jox"},
    {"POSIX locale on the Linux console's entry", {"TERM=linux", "LC_ALL=POSIX"}, {}, "ANSI_X3.4-1968",
     [] { return make_codeset_encoding("ANSI_X3.4-1968", entry("linux")); }, "Jo", "Jo", true},
    {"a UTF-8 locale this machine lacks", {"TERM=xterm-256color", "LANG=xx_XX.UTF-8"}, {}, "UTF-8",
     make_utf8_encoding, "Jo\xC3\xA9", "Jo\x82"},
    {"LC_ALL over LANG", {"TERM=xterm-256color", "LANG=C", "LC_ALL=C.UTF-8"}, {}, "UTF-8", make_utf8_encoding,
     "Jo\xE2\x96\x91", "Jo\xB0"},
    {"a Latin-1 locale this machine lacks", {"TERM=xterm-256color", "LANG=xx_XX.ISO-8859-1"}, {}, "ISO-8859-1",
     [] { return make_codeset_encoding("ISO-8859-1", entry("xterm-256color")); }, "Jo\xE9\xDF", "Jo\x82\xE1"},
    {"--cp437", {"TERM=xterm-256color", "LANG=C.UTF-8"}, {"--cp437"}, "CP437", make_cp437_encoding,
     "Jo\x82\xB0\x01", "Jo\x82\xB0\x01"},
    {"TERM ansi", {"TERM=ansi", "LANG=C.UTF-8"}, {}, "CP437", make_cp437_encoding, "Jo\x82", "Jo\x82", true},
    // Debian's database has no syncterm: it is read as ansi.
    {"TERM syncterm", {"TERM=syncterm", "LANG=C"}, {}, "CP437", make_cp437_encoding, "Jo\x9C", "Jo\x9C", true},
};

void PrintTo(const EncodingRun& run, std::ostream* os) { *os << run.what; }

// The terminal's screen: the program's output read in `codeset`.
class EncodedTerminal {
 public:
  EncodedTerminal(const PtySession& app, std::string codeset, bool bold_is_bright)
      : app_(app), codeset_(std::move(codeset)) {
    if (bold_is_bright) screen_.show_bold_as_bright();
  }

  const vt::Screen& screen() {
    screen_.write(to_utf8(std::string_view(app_.output()).substr(read_), codeset_));
    read_ = app_.output().size();
    return screen_;
  }

 private:
  const PtySession& app_;
  std::string codeset_;
  vt::Screen screen_{kColumns, kRows};
  std::size_t read_ = 0;
};

// The output with every escape sequence and line-drawing switch taken out:
// what is left must be text, CR and LF alone.
std::string text_bytes(std::string out, const LineDrawingSwitch& set) {
  for (const std::string* s : {&set.enable, &set.start, &set.end})
    if (!s->empty())
      for (std::size_t at; (at = out.find(*s)) != std::string::npos;) out.erase(at, s->size());
  std::string text;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (out[i] != '\x1b') {
      text += out[i];
    } else if (i + 1 < out.size() && out[i + 1] == '[') {
      for (i += 2; i < out.size() && !(out[i] >= 0x40 && out[i] <= 0x7E); ++i) {
      }
    } else {
      ++i;  // a two-byte escape
    }
  }
  return text;
}

class TerminalEncodings : public testing::TestWithParam<EncodingRun> {};

TEST_P(TerminalEncodings, TheDetailsAreShownAndTypedInTheTerminalsCharacterSet) {
  const EncodingRun& run = GetParam();
  const auto encoding = run.encoding();
  const GlyphOf glyph_of = shown_by(*encoding, run.codeset);
  TempDir dir;
  PtySession app{VOK_APP_PATH};
  PtyOptions options;
  options.env = run.env;
  options.args = run.args;
  options.cwd = dir.path();
  app.start(options);
  EncodedTerminal terminal(app, run.codeset, run.bold_is_bright);
  const ScreenOf screen = [&]() -> const vt::Screen& { return terminal.screen(); };
  const auto comes_to_show = [&](const ScreenState& want) { return vok::comes_to_show(app, want, screen, glyph_of); };

  ASSERT_TRUE(comes_to_read(app, "-= PReSS Da KeY =-", screen));
  app.send(" ");
  ASSERT_TRUE(comes_to_show(details_screen()));

  app.send(run.typed_name + "\r\r\r\r");
  ASSERT_TRUE(comes_to_show(choice_screen({run.stored_name, "", "", ""})));
  app.send("\r");  // no position: the file is written at once
  ASSERT_TRUE(comes_to_show(closing_screen(0x0F)));
  ASSERT_TRUE(app.wait_exit());
  EXPECT_EQ(app.exit_status(), 0);
  EXPECT_TRUE(same_bytes(dir.read("Vok-App.Txt"), expected::header(run.stored_name, "", "")));

  for (const char c : text_bytes(app.output(), encoding->line_drawing())) {
    const auto b = static_cast<unsigned char>(c);
    ASSERT_TRUE((b >= 0x20 && b != 0x7F) || b == '\r' || b == '\n') << "a control byte " << int{b} << " was sent";
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, TerminalEncodings, testing::ValuesIn(kRuns), [](const auto& info) {
  std::string name;
  for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
});

}  // namespace

}  // namespace vok
