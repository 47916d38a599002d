// Putting the application file on disk. The bytes go to a new temporary file
// beside the target; only a complete, flushed and closed file is renamed onto
// the target, so a failure never leaves a partial file or loses the old one.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace vok {

// Writes `bytes` as the file `target`. Returns why it could not, or an empty
// error code once the file stands under its name; the temporary file is gone
// either way.
std::error_code commit_file(const std::filesystem::path& target, std::string_view bytes);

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

// The descriptor that `value` (an environment variable's) names, when it is
// open for writing to a pipe or a file: a program that runs this one may
// take the file's bytes through it when they cannot be saved.
std::optional<int> handoff_descriptor(const char* value);

// Writes `bytes` to `fd` and closes it: the reason if they did not all go.
std::error_code hand_over(int fd, std::string_view bytes);

}  // namespace vok
