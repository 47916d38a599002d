// The application file's stream. What is written goes to a new temporary file
// beside the target; only a complete, flushed and closed file is renamed onto
// "Vok-App.Txt", so a failure never leaves a partial file or loses the old one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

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
  // Why create or commit failed.
  std::error_code error() const { return error_; }

 private:
  void discard();
  bool fail();  // notes errno

  int fd_ = -1;
  std::filesystem::path temp_;
  std::filesystem::path target_;
  std::string data_;
  std::error_code error_;
};

// Whether an application file could be made in `dir` for `target` now, tried
// as the commit does it (a temporary file made and removed), and nothing in
// the way of the rename: the reason if not.
std::error_code try_directory(const std::filesystem::path& dir, std::string_view target);

// The temporary files for `target` in `dir` that runs killed before their
// rename left behind (or that a run going on now still writes), sorted.
std::vector<std::string> leftover_temporaries(const std::filesystem::path& dir, std::string_view target);

// Saves `bytes` in a new file in `dir`, named like `target` with six unique
// characters added ("Vok-App-k3J9aQ.Txt") and readable by the owner alone, for
// when they cannot go where they belong: its path, or the reason in `why`.
std::optional<std::filesystem::path> save_elsewhere(std::string_view bytes, const std::filesystem::path& dir,
                                                    std::string_view target, std::error_code& why);
