#include "web/page.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vok::web {

namespace {

struct File {
  const char* target;  // empty: not served by its own path
  const char* name;
  const char* type;
};

// The page and what it loads; xterm.js and its canvas renderer come from npm
// at build time.
constexpr File kFiles[] = {
    {"/", "index.html", "text/html; charset=utf-8"},
    {"/page.js", "page.js", "text/javascript; charset=utf-8"},
    {"/page.css", "page.css", "text/css; charset=utf-8"},
    {"/xterm.js", "xterm.js", "text/javascript; charset=utf-8"},
    {"/xterm.css", "xterm.css", "text/css; charset=utf-8"},
    {"/addon-canvas.js", "addon-canvas.js", "text/javascript; charset=utf-8"},
    {"", "busy.html", "text/html; charset=utf-8"},
};

std::string read_whole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

Page::Page(const std::filesystem::path& dir) {
  for (const File& file : kFiles) {
    Asset asset{file.type, read_whole(dir / file.name)};
    if (*file.target)
      assets_.emplace(file.target, std::move(asset));
    else
      busy_ = std::move(asset);
  }
}

const Asset* Page::find(const std::string& target) const {
  const auto found = assets_.find(target);
  return found == assets_.end() ? nullptr : &found->second;
}

}  // namespace vok::web
