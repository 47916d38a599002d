// A fresh directory for a test's files, removed with everything in it.
#pragma once

#include <filesystem>
#include <string>

namespace vok {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
  // The file's bytes; empty if it does not exist.
  std::string read(const std::string& name) const;
  void write(const std::string& name, const std::string& bytes) const;
  // The names in the directory, sorted.
  std::string listing() const;

 private:
  std::filesystem::path path_;
};

}  // namespace vok
