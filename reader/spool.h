// What the reader is given, as the application files it reads: a file
// named on the command line, or every application file of a spool (the web
// server's or the SSH wrapper's), in order of arrival.
#pragma once

#include <sys/stat.h>

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vok {

// One file to read, or one thing that could not be looked into.
struct Input {
  std::string path;                   // as given, or the spool's path and the names under it
  std::optional<std::time_t> arrival; // when it came: its session's start, else its file's time
  std::string problem{};              // set when it cannot be read at all: why
};

// Whether `name` ends in ".Txt", in any case: an application file's name in
// a spool ("Vok-App.Txt", a rescued "Vok-App-k3J9aQ.Txt").
bool application_name(std::string_view name);

// When the session named `name` ("20270104-134501-Xa81Qz") started, in UTC.
std::optional<std::time_t> session_start(std::string_view name);

// When the file at `path` arrived: its session directory's start, else the
// time it was last written; none when it is no regular file. `st` is what
// stat gave for it, for a caller that has asked already.
std::optional<std::time_t> arrival_of(const std::string& path);
std::optional<std::time_t> arrival_of(const std::string& path, const struct stat& st);

// The application files in the spool at `dir` and in its directories one
// level down, in order of arrival (then of name); what cannot be looked into
// is an Input with its problem. Everything else is passed over: the logs,
// temporary files, empty session directories, one removed while it is read.
std::vector<Input> spool_files(const std::string& dir);

// `dir` and `name` joined by one slash.
std::string joined(std::string_view dir, std::string_view name);

// A time as JSON and the CSV give it, "2027-01-04T13:45:01Z", and as the
// table does, "2027-01-04 13:45", both in UTC.
std::string iso_time(std::time_t t);
std::string table_time(std::time_t t);
std::string csv_time(std::time_t t);

}  // namespace vok
