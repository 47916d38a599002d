// The page's files, read once at start: only these are ever served.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace vok::web {

struct Asset {
  std::string type;  // Content-Type
  std::string body;
};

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
