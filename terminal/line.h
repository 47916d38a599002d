// What may stand between the device's descriptors and its key decoder and
// renderer: a protocol of the connection (telnet) that takes its own bytes
// out of what is read, answers them, escapes what is written, and may know
// the far terminal's window. Without one the bytes pass as they are and the
// window is the descriptor's own.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vok {

struct WindowSize {
  int columns, rows;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

class Line {
 public:
  virtual ~Line() = default;
  // Bytes read from the connection: returns the terminal's own bytes among
  // them, in order; what the protocol answers is added to `reply`, to be
  // written as it is.
  virtual std::string incoming(std::string_view bytes, std::string& reply) = 0;
  // The terminal's bytes as the connection must carry them.
  virtual std::string outgoing(std::string_view bytes) = 0;
  // The far terminal's window, once it has said it.
  virtual std::optional<WindowSize> window() const = 0;
  // Terminal bytes the protocol took in before the device started.
  virtual std::string early() { return {}; }
};

}  // namespace vok
