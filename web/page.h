// The page's files, read once at start: only these are ever served, each as
// it is and, where the build precompressed it, as gzip and brotli.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace vok::web {

// One way a file is sent: its bytes, their Content-Encoding (empty: as it
// is) and a strong validator made from the bytes.
struct Encoded {
  std::string encoding;
  std::string body;
  std::string etag;
};

struct Asset {
  std::string type;           // Content-Type
  std::string cache_control;  // how long a browser may keep it unasked
  Encoded plain;
  Encoded gzip;    // empty body: not precompressed
  Encoded brotli;  // empty body: not precompressed

  // The smallest form that an Accept-Encoding header allows.
  const Encoded& for_request(std::string_view accept_encoding) const;
};

// Where the installed page is: beside the running program, as the install
// put them (<prefix>/bin/../share/vok-app-web), whatever the prefix.
std::filesystem::path installed_page_dir();

class Page {
 public:
  // Throws when a file is missing: a server without its page serves nothing.
  explicit Page(const std::filesystem::path& dir);

  // By the path asked for ("/", "/xterm.js"); nullptr when there is none.
  const Asset* find(const std::string& target) const;
  // What a visitor gets while every session is taken.
  const Asset& busy() const { return busy_; }

 private:
  std::map<std::string, Asset> assets_;
  Asset busy_;
};

}  // namespace vok::web
