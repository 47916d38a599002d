// Input: a series of steps. A byte below 0x80 feeds the next (byte) bytes to
// the line as one piece; a byte from 0x80 sends the line the low seven bits'
// worth of bytes to write (outgoing), to be read back as a client would.
#include <optional>
#include <string>
#include <vector>

#include "telnet/telnet_line.h"
#include "tests/fuzz/fuzz_checks.h"
#include "tests/fuzz/fuzz_input.h"

namespace vok {

namespace {

using namespace telnet;

struct Heard {
  std::string keys, reply;
  std::optional<WindowSize> window;
  std::optional<std::string> type;
  bool settled;
};

Heard heard(TelnetLine& line, std::string keys, std::string reply) {
  return {std::move(keys), std::move(reply), line.window(), line.terminal_type(), line.settled()};
}

bool same(const Heard& a, const Heard& b) {
  return a.keys == b.keys && a.reply == b.reply && a.window == b.window && a.type == b.type &&
         a.settled == b.settled;
}

// The client's reading of the server's bytes: 0xFF doubled, and outside
// binary a CR followed by NUL or LF.
std::string as_a_client_reads(const std::string& out, bool binary) {
  std::string data;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(out[i]);
    if (b == kIAC) {
      if (i + 1 >= out.size() || static_cast<std::uint8_t>(out[i + 1]) != kIAC) fail("a lone 0xFF sent");
      ++i;
    }
    data += out[i];
    if (out[i] == '\r' && !binary) {
      if (i + 1 >= out.size() || (out[i + 1] != '\0' && out[i + 1] != '\n')) fail("a bare CR sent outside binary");
      if (out[i + 1] == '\0') ++i;
    }
  }
  return data;
}

void check_type(const std::optional<std::string>& type) {
  if (!type) return;
  require(!type->empty() && type->size() <= TelnetLine::kLongestType, "a terminal type of a bad length");
  for (const char c : *type)
    require((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '+' || c == '_',
            "a terminal type that is no terminfo name");
}

}  // namespace

void check_telnet_line(std::span<const std::uint8_t> data) {
  FuzzInput in(data);
  TelnetLine pieces, bytewise;
  pieces.opening();
  bytewise.opening();
  std::string input, keys, reply, byte_keys, byte_reply;
  while (!in.empty()) {
    const std::uint8_t step = in.byte();
    const std::string bytes = in.bytes(step & 0x7F);
    if (step < 0x80) {
      input += bytes;
      const std::string k = pieces.incoming(bytes, reply);
      require(k.size() <= bytes.size() + 1, "more keys than bytes");
      keys += k;
      for (const char c : bytes) byte_keys += bytewise.incoming(std::string_view(&c, 1), byte_reply);
      check_type(pieces.terminal_type());
      if (const auto w = pieces.window()) require(w->columns > 0 && w->rows > 0, "a window of no size");
    } else {
      const bool binary = pieces.enabled(kBinary, true);
      if (as_a_client_reads(pieces.outgoing(bytes), binary) != bytes) fail("the bytes sent read back otherwise");
    }
  }
  TelnetLine whole;
  whole.opening();
  std::string whole_reply;
  const std::string whole_keys = whole.incoming(input, whole_reply);
  const Heard a = heard(pieces, keys, reply);
  if (!same(a, heard(bytewise, byte_keys, byte_reply))) fail("a byte at a time it reads otherwise");
  if (!same(a, heard(whole, whole_keys, whole_reply))) fail("in one piece it reads otherwise");
  // No 0xFF reaches the keys unless the caller doubled one.
  if (keys.find('\xff') != std::string::npos) require(input.find("\xff\xff") != std::string::npos, "a 0xFF key undoubled");
}

}  // namespace vok
