// Files given a known time of arrival, for the reader's tests.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <string>

namespace vok {

// 2027-01-04 13:45:01 UTC, and the same as the outputs show it.
inline constexpr std::time_t kArrived = 1799070301;
inline const std::string kArrivedJson = "\"arrival\":\"2027-01-04T13:45:01Z\"";

// Sets the time `path` was last written to `t`.
inline void arrived_at(const std::filesystem::path& path, std::time_t t = kArrived) {
  const timespec times[2] = {{t, 0}, {t, 0}};
  ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

}  // namespace vok
