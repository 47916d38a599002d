// The fuzzed properties, each a check of one input: the libFuzzer targets run
// them, and the replay test runs them on the saved inputs in every build.
#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <stdexcept>
#include <string>

namespace vok {

// What a check throws when the program breaks the property it checks.
struct BrokenInvariant : std::logic_error {
  using std::logic_error::logic_error;
};

[[noreturn]] inline void fail(const std::string& what) { throw BrokenInvariant(what); }
// Only a fixed message here: a composed one would be built on every call,
// and the checks run millions of times.
inline void require(bool holds, const char* what) {
  if (!holds) fail(what);
}

// The key decoder fed arbitrary bytes in arbitrary pieces with pauses between.
void check_key_decoder(std::span<const std::uint8_t> data);
// The key decoder fed one burst of whole keys among long and nested control
// strings and overlong sequences.
void check_key_strings(std::span<const std::uint8_t> data);
// Console operations shown through the renderer on an emulated terminal.
void check_renderer(std::span<const std::uint8_t> data);
// A whole application run on the scripted device, typed from the input.
void check_whole_run(std::span<const std::uint8_t> data);
// The telnet line fed a caller's bytes in any pieces, and what it sends read
// back as a client reads it.
void check_telnet_line(std::span<const std::uint8_t> data);

// A received file of any bytes, read strictly and mended.
void check_received_file(std::span<const std::uint8_t> data);

// How far a whole run got: whether it wrote its file, and the forms (by
// their names in the tests' form cases) whose sections the file holds.
struct WholeRunReach {
  bool file = false;
  std::set<std::string> forms;
};
// The same check, telling how far the run got, so that the seeds can be
// held to reaching what they are kept for.
WholeRunReach check_whole_run_reaching(std::span<const std::uint8_t> data);

}  // namespace vok
