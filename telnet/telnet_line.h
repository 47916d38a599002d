// The server's side of a telnet connection (RFC 854, its option negotiation
// as RFC 1143 keeps it free of loops): the options a full-screen form needs
// are offered (ECHO and SUPPRESS-GO-AHEAD from this side, the caller's
// window size by NAWS and terminal type by TERMINAL-TYPE, BINARY both ways),
// every command and sub-negotiation is taken out of the key stream whatever
// the pieces it comes in, CR NUL and CR LF read as the one CR of Enter, and
// 0xFF is doubled on the way out. A pure machine of the bytes: the reading
// and writing are the device's (and negotiation.h's, before it starts).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "terminal/line.h"

namespace vok {

namespace telnet {

// The commands (RFC 854).
inline constexpr std::uint8_t kSE = 240, kNOP = 241, kDM = 242, kBRK = 243, kIP = 244, kAO = 245, kAYT = 246,
                              kEC = 247, kEL = 248, kGA = 249, kSB = 250, kWILL = 251, kWONT = 252, kDO = 253,
                              kDONT = 254, kIAC = 255;
// The options this server speaks of.
inline constexpr std::uint8_t kBinary = 0;        // RFC 856
inline constexpr std::uint8_t kEcho = 1;          // RFC 857
inline constexpr std::uint8_t kSuppressGoAhead = 3;  // RFC 858
inline constexpr std::uint8_t kTerminalType = 24;    // RFC 1091
inline constexpr std::uint8_t kWindowSize = 31;      // NAWS, RFC 1073
// TERMINAL-TYPE's sub-negotiation commands.
inline constexpr std::uint8_t kIs = 0, kSend = 1;

}  // namespace telnet

class TelnetLine : public Line {
 public:
  // The longest terminal type kept (RFC 1091 allows 40 characters).
  static constexpr std::size_t kLongestType = 40;
  // A sub-negotiation's bytes beyond this are read and dropped: none this
  // server understands is anywhere near as long.
  static constexpr std::size_t kLongestSubnegotiation = 64;

  // What the server says first: its offers and requests; the terminal
  // type only when `ask_terminal_type` (a door knows its caller's terminal).
  std::string opening(bool ask_terminal_type = true);

  std::string incoming(std::string_view bytes, std::string& reply) override;
  std::string outgoing(std::string_view bytes) override;
  std::optional<WindowSize> window() const override { return window_; }
  std::string early() override { return std::exchange(early_, {}); }

  // Keeps terminal bytes read before the device started, for it to take.
  void keep_early(const std::string& keys) { early_ += keys; }

  // The caller's terminal type, in lower case, once it has said a usable one.
  const std::optional<std::string>& terminal_type() const { return terminal_type_; }
  // The caller has answered all the server waits for at the start: its
  // terminal type and window size given or refused.
  bool settled() const;
  // Whether an option is in effect on this side (`local`) or the caller's.
  bool enabled(std::uint8_t option, bool local) const;

 private:
  // RFC 1143's states of one option on one side.
  enum class Q : std::uint8_t { No, Yes, WantNo, WantYes };
  enum class State : std::uint8_t { Data, Command, Option, SubOption, SubData, SubCommand };
  // One byte read in the state the machine is in.
  void step(std::uint8_t b, std::string& keys, std::string& reply);

  void command(std::uint8_t verb, std::uint8_t option, std::string& reply);
  void subnegotiation(std::string& reply);
  // The caller's side of an option has just come into effect.
  void remote_enabled(std::uint8_t option, std::string& reply);
  Q& side(std::uint8_t option, bool local) { return (local ? us_ : him_)[option]; }

  std::array<Q, 256> us_{};
  std::array<Q, 256> him_{};
  State state_ = State::Data;
  std::uint8_t verb_ = 0;  // the WILL, WONT, DO or DONT waiting for its option
  bool after_cr_ = false;  // the last data byte was a CR
  std::uint8_t sub_option_ = 0;
  std::string sub_data_;
  bool sub_overlong_ = false;
  bool type_asked_ = false;
  bool type_answered_ = false;
  bool size_answered_ = false;
  std::optional<WindowSize> window_;
  std::optional<std::string> terminal_type_;
  std::string early_;
};

}  // namespace vok
