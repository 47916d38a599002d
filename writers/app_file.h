// Putting the application file on disk. The bytes go to a new temporary file
// beside the target; only a complete, flushed and closed file is renamed onto
// the target, so a failure never leaves a partial file or loses the old one.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace vok {

// Writes `bytes` as the file `target`. Returns why it could not, or an empty
// error code once the file stands under its name; the temporary file is gone
// either way.
std::error_code commit_file(const std::filesystem::path& target, std::string_view bytes);

}  // namespace vok
