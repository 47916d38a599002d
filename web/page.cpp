#include "web/page.h"

#include <boost/beast/http/rfc7230.hpp>
#include <charconv>
#include <cstdint>
#include <cstdio>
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
    {"/favicon.svg", "favicon.svg", "image/svg+xml"},
    {"", "busy.html", "text/html; charset=utf-8"},
};

// The page itself is asked again each time (cheaply: it is answered 304
// while unchanged), so a new version is seen at once; what it loads is kept
// for an hour.
constexpr const char* kPageCache = "no-cache";
constexpr const char* kLoadedCache = "max-age=3600";

std::string read_whole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string read_if_there(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::is_regular_file(file, error) ? read_whole(file) : std::string();
}

// 64 bits of FNV-1a: a validator changes whenever the bytes do, and this
// one needs no secret and no library.
std::string content_tag(std::string_view bytes, std::string_view suffix) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char byte : bytes) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 1099511628211ULL;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return '"' + std::string(hex) + std::string(suffix) + '"';
}

Asset load(const std::filesystem::path& dir, const File& file) {
  Asset asset;
  asset.type = file.type;
  asset.cache_control = std::string_view(file.target) == "/" ? kPageCache : kLoadedCache;
  asset.plain = {"", read_whole(dir / file.name), ""};
  // One tag for the content, told apart by encoding: each form is a
  // representation of its own.
  asset.plain.etag = content_tag(asset.plain.body, "");
  const std::string name = file.name;
  asset.gzip = {"gzip", read_if_there(dir / (name + ".gz")), content_tag(asset.plain.body, "-gz")};
  asset.brotli = {"br", read_if_there(dir / (name + ".br")), content_tag(asset.plain.body, "-br")};
  return asset;
}

// The weight an Accept-Encoding list gives `coding` ("gzip;q=0.5"), 0 when
// it names it not at all or refuses it.
double weight(std::string_view accept_encoding, std::string_view coding) {
  namespace http = boost::beast::http;
  // The list's reader gives its last element the parameters of the one
  // before when it has none of its own ("br;q=0, gzip"); a trailing comma,
  // which the grammar allows, gives every element a parameter list.
  const std::string list = std::string(accept_encoding) + ",";
  for (const auto& element : http::ext_list(list)) {
    if (!boost::beast::iequals(element.first, coding) && element.first != "*") continue;
    for (const auto& [name, value] : element.second) {
      if (!boost::beast::iequals(name, "q")) continue;
      double q = 0;
      const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), q);
      return error == std::errc() ? q : 0;
    }
    return 1;
  }
  return 0;
}

}  // namespace

std::filesystem::path installed_page_dir() {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  return (error ? std::filesystem::path() : program.parent_path()) / VOK_WEB_PAGE_FROM_PROGRAM;
}

const Encoded& Asset::for_request(std::string_view accept_encoding) const {
  // Brotli is the smaller where both are offered; no weights are compared
  // beyond refusal, as browsers give none.
  if (!brotli.body.empty() && weight(accept_encoding, "br") > 0) return brotli;
  if (!gzip.body.empty() && weight(accept_encoding, "gzip") > 0) return gzip;
  return plain;
}

Page::Page(const std::filesystem::path& dir) {
  for (const File& file : kFiles) {
    Asset asset = load(dir, file);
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
