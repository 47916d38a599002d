// The application file's stream. What is written goes to a new temporary file
// beside the target; only a complete, flushed and closed file is renamed onto
// "Vok-App.Txt", so a failure never leaves a partial file or loses the old one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

class AppFile {
 public:
  AppFile() = default;
  AppFile(const AppFile&) = delete;
  AppFile& operator=(const AppFile&) = delete;
  ~AppFile();

  // Creates the temporary file in `dir` for `target` (a file name). false if
  // it cannot be created.
  bool create(const std::filesystem::path& dir, std::string_view target);

  void write(std::string_view bytes) { data_.append(bytes); }
  void write(std::span<const std::uint8_t> bytes) {
    data_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }

  // Writes every byte, flushes it to disk, closes and renames the file onto
  // its target. false on any failure; the temporary file is gone either way.
  bool commit();

  const std::string& bytes() const { return data_; }

 private:
  void discard();

  int fd_ = -1;
  std::filesystem::path temp_;
  std::filesystem::path target_;
  std::string data_;
};
