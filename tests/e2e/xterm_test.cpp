// The program in a real xterm on a virtual X display (Xvfb): a screenshot of
// the window compared pixel by pixel with the program's own PNG picture of
// the same screen (as vok-screenshot draws it). The xterm is given the same
// PC font from console-data, made into an X bitmap font of the Unicode
// characters the program sends, and the VGA colours as its 16 colours, so the
// two pictures can be exactly equal. The one cell under the xterm's cursor is
// left out: xterm draws its block cursor there, which a picture of the screen
// image does not have.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <png.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/applicant.h"
#include "tests/support/program_run.h"
#include "console/cp437.h"
#include "tools/screenshot/png_file.h"
#include "tools/screenshot/psf_font.h"
#include "tools/screenshot/vga_picture.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace vok {

namespace {

namespace fs = std::filesystem;

constexpr const char* kFontName = "-misc-vokpc-medium-r-normal--16-160-75-75-c-80-iso10646-1";

// The console font as a BDF font for X: each code page 437 byte's glyph at
// the Unicode character the program sends for it.
std::string bdf_font(const Font& font) {
  std::map<char32_t, int> glyph_of;
  for (int b = 1; b < 256; ++b) glyph_of.emplace(cp437::shown(static_cast<std::uint8_t>(b)), b);
  std::ostringstream out;
  out << "STARTFONT 2.1\nFONT " << kFontName << "\nSIZE 16 75 75\nFONTBOUNDINGBOX 8 16 0 -4\n"
      << "STARTPROPERTIES 6\nFONT_ASCENT 12\nFONT_DESCENT 4\nDEFAULT_CHAR 32\nSPACING \"C\"\n"
      << "CHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\nENDPROPERTIES\nCHARS " << glyph_of.size() << '\n';
  char hex[8];
  for (const auto& [code, b] : glyph_of) {
    out << "STARTCHAR u" << static_cast<unsigned>(code) << "\nENCODING " << static_cast<unsigned>(code)
        << "\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 8 16 0 -4\nBITMAP\n";
    for (std::uint8_t row : font.glyphs[static_cast<std::size_t>(b)]) {
      std::snprintf(hex, sizeof hex, "%02X\n", row);
      out << hex;
    }
    out << "ENDCHAR\n";
  }
  out << "ENDFONT\n";
  return out.str();
}

// A program of the test's own running beside it, ended with the test.
class Started {
 public:
  Started(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    if (posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Started() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  Started(const Started&) = delete;
  Started& operator=(const Started&) = delete;
  bool running() const { return pid_ > 0 && ::waitpid(pid_, nullptr, WNOHANG) == 0; }

 private:
  pid_t pid_ = -1;
};

struct Rgb8 {
  std::uint8_t r, g, b;
  friend bool operator==(const Rgb8&, const Rgb8&) = default;
};

std::optional<std::vector<Rgb8>> read_png(const fs::path& path, unsigned width, unsigned height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
  if (image.width != width || image.height != height) {
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<Rgb8> pixels(width * height);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return std::nullopt;
  return pixels;
}

// The cells whose pixels differ, but for the one at (skip_x, skip_y).
std::vector<std::string> differing_cells(const std::vector<Rgb8>& got, const std::vector<Rgb8>& want, int skip_x,
                                         int skip_y) {
  std::vector<std::string> cells;
  for (int y = 1; y <= kRows; ++y)
    for (int x = 1; x <= kColumns; ++x) {
      if (x == skip_x && y == skip_y) continue;
      bool same = true;
      for (int py = 0; py < Font::kHeight && same; ++py)
        for (int px = 0; px < Font::kWidth && same; ++px) {
          const std::size_t at = static_cast<std::size_t>(((y - 1) * Font::kHeight + py) * Picture::kWidth +
                                                          (x - 1) * Font::kWidth + px);
          same = got[at] == want[at];
        }
      if (!same) cells.push_back(std::string(1, '(').append(std::to_string(x)).append(",").append(std::to_string(y)).append(")"));
    }
  return cells;
}

bool installed(const char* path) { return ::access(path, X_OK) == 0; }

TEST(Xterm, ShowsTheDetailsScreenAsThePictureOfIt) {
  for (const char* tool : {"/usr/bin/Xvfb", "/usr/bin/xterm", "/usr/bin/import"})
    if (!installed(tool)) GTEST_SKIP() << tool << " is not installed";
  TempDir dir;
  fs::create_directory(dir / "fonts");
  dir.write("fonts/vokpc.bdf", bdf_font(load_psf(VOK_CONSOLE_FONT)));
  dir.write("fonts/fonts.dir", std::string("1\nvokpc.bdf ") + kFontName + "\n");

  // A display number of the test's own, from its process id.
  const std::string display = std::string(1, ':').append(std::to_string(100 + ::getpid() % 800));
  Started xvfb({"/usr/bin/Xvfb", display, "-screen", "0", "640x400x24", "-nolisten", "tcp", "-fp",
                "built-ins," + (dir / "fonts").string()},
               {"PATH=/usr/bin:/bin"});
  const std::vector<std::string> x_env = {"DISPLAY=" + display, "PATH=/usr/bin:/bin", "LANG=C.UTF-8",
                                          "HOME=" + dir.path().string()};
  bool up = false;
  for (int i = 0; i < 100 && !up; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    up = fs::exists("/tmp/.X11-unix/X" + display.substr(1));
  }
  ASSERT_TRUE(up && xvfb.running()) << "Xvfb did not start on " << display;

  // The keys come through a pipe: xterm's own keyboard needs a person.
  const fs::path keys = dir / "keys";
  ASSERT_EQ(::mkfifo(keys.c_str(), 0600), 0);
  std::vector<std::string> xterm = {"/usr/bin/xterm", "-geometry", "80x25+0+0", "-fn", kFontName, "-b", "0",
                                    "-bw", "0", "+sb", "-u8", "-tn", "xterm-256color"};
  // ANSI colour n as the VGA colour of the same name (ANSI 1 red is DOS 4).
  constexpr int kDosOfAnsi[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  char colour[64];
  for (int ansi = 0; ansi < 16; ++ansi) {
    const auto& c = kVgaColours[static_cast<std::size_t>(kDosOfAnsi[ansi])];
    std::snprintf(colour, sizeof colour, "XTerm*color%d: #%02X%02X%02X", ansi, c.r, c.g, c.b);
    xterm.insert(xterm.end(), {"-xrm", colour});
  }
  xterm.insert(xterm.end(), {"-xrm", "XTerm*cursorBlink: false", "-e", "/bin/sh", "-c",
                             "cd '" + dir.path().string() + "' && exec " VOK_APP_PATH " < '" + keys.string() + "'"});
  Started term(xterm, x_env);
  // The pipe opens once the program has opened its end.
  int key_fd = -1;
  for (int i = 0; i < 200 && key_fd < 0; ++i) {
    key_fd = ::open(keys.c_str(), O_WRONLY | O_NONBLOCK);
    if (key_fd < 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ASSERT_GE(key_fd, 0) << "the program never read its keys";
  ASSERT_EQ(::write(key_fd, " ", 1), 1);

  // What the details screen must look like, as the program's picture of it.
  const ScreenState want = details_screen();
  write_png(dir / "want.png", render(want.cells, load_psf(VOK_CONSOLE_FONT)));
  const auto wanted = read_png(dir / "want.png", Picture::kWidth, Picture::kHeight);
  ASSERT_TRUE(wanted);

  std::vector<std::string> last = {"no screenshot was taken"};
  for (int i = 0; i < 100 && !last.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    CommandOptions o;
    o.env = x_env;
    if (run_command({"/usr/bin/import", "-window", "root", (dir / "shot.png").string()}, o).status != 0) continue;
    const auto shot = read_png(dir / "shot.png", Picture::kWidth, Picture::kHeight);
    if (!shot) continue;
    last = differing_cells(*shot, *wanted, want.x, want.y);
  }
  ::close(key_fd);
  if (!last.empty()) {
    const fs::path kept = fs::temp_directory_path() / "vok-xterm-shot.png";
    fs::copy_file(dir / "shot.png", kept, fs::copy_options::overwrite_existing);
    std::string cells;
    for (std::size_t i = 0; i < last.size() && i < 12; ++i) cells += " " + last[i];
    FAIL() << last.size() << " cells differ from the picture:" << cells << "; the screenshot is in " << kept;
  }
}

}  // namespace

}  // namespace vok
