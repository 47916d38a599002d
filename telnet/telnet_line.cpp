#include "telnet/telnet_line.h"

#include <algorithm>

namespace vok {

namespace {

using namespace telnet;

bool offered_here(std::uint8_t option) {
  return option == kEcho || option == kSuppressGoAhead || option == kBinary;
}
bool wanted_there(std::uint8_t option) {
  return option == kWindowSize || option == kTerminalType || option == kBinary || option == kSuppressGoAhead;
}

std::string said(std::uint8_t verb, std::uint8_t option) {
  return {static_cast<char>(kIAC), static_cast<char>(verb), static_cast<char>(option)};
}

// A terminal type as a terminfo name: letters, digits and - . + _ only (no
// path can be made of it), in lower case, as RFC 1091 leaves case free.
std::optional<std::string> terminal_name(std::string_view type) {
  if (type.empty() || type.size() > TelnetLine::kLongestType || type.front() == '.') return std::nullopt;
  std::string name;
  for (const char c : type) {
    const bool fits = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '.' || c == '+' || c == '_';
    if (!fits) return std::nullopt;
    name += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return name;
}

}  // namespace

std::string TelnetLine::opening(bool ask_terminal_type) {
  std::string out;
  for (const std::uint8_t option : {kEcho, kSuppressGoAhead, kBinary}) {
    us_[option] = Q::WantYes;
    out += said(kWILL, option);
  }
  for (const std::uint8_t option : {kBinary, kTerminalType, kWindowSize}) {
    if (option == kTerminalType && !ask_terminal_type) continue;
    him_[option] = Q::WantYes;
    out += said(kDO, option);
  }
  return out;
}

bool TelnetLine::settled() const {
  return (type_answered_ || him_[kTerminalType] == Q::No) && (size_answered_ || him_[kWindowSize] == Q::No);
}

bool TelnetLine::enabled(std::uint8_t option, bool local) const {
  return (local ? us_ : him_)[option] == Q::Yes;
}

std::string TelnetLine::incoming(std::string_view bytes, std::string& reply) {
  std::string keys;
  for (const char c : bytes) step(static_cast<std::uint8_t>(c), keys, reply);
  return keys;
}

void TelnetLine::step(std::uint8_t b, std::string& keys, std::string& reply) {
  switch (state_) {
    case State::Data:
      if (b == kIAC) {
        state_ = State::Command;
        return;
      }
      break;
    case State::Command:
      state_ = State::Data;
      if (b == kIAC) break;  // a doubled 0xFF is the byte itself
      if (b >= kWILL && b <= kDONT) {
        verb_ = b;
        state_ = State::Option;
      } else if (b == kSB) {
        state_ = State::SubOption;
      } else if (b == kEC) {
        keys += '\b';  // Erase Character: the key that does it here
        after_cr_ = false;
      }
      // The rest (NOP, GA, a Data Mark, Break, Interrupt, Abort Output, Are
      // You There, Erase Line) ask nothing of a form that has no such keys.
      return;
    case State::Option:
      state_ = State::Data;
      command(verb_, b, reply);
      return;
    case State::SubOption:
      sub_option_ = b;
      sub_data_.clear();
      sub_overlong_ = false;
      state_ = State::SubData;
      return;
    case State::SubData:
      if (b == kIAC) {
        state_ = State::SubCommand;
      } else if (sub_data_.size() < kLongestSubnegotiation) {
        sub_data_ += static_cast<char>(b);
      } else {
        sub_overlong_ = true;
      }
      return;
    case State::SubCommand:
      if (b == kIAC) {
        state_ = State::SubData;
        if (sub_data_.size() < kLongestSubnegotiation)
          sub_data_ += static_cast<char>(b);
        else
          sub_overlong_ = true;
      } else if (b == kSE) {
        state_ = State::Data;
        subnegotiation(reply);
      } else {
        // A sub-negotiation never ended: it is dropped, and the command
        // that came instead is read as one.
        state_ = State::Command;
        step(b, keys, reply);
      }
      return;
  }
  // A byte of the caller's terminal. Enter comes as CR NUL or CR LF (or, in
  // binary, as a CR alone): the byte after a CR is part of it.
  if (after_cr_ && (b == 0 || b == '\n')) {
    after_cr_ = false;
    return;
  }
  after_cr_ = b == '\r';
  keys += static_cast<char>(b);
}

void TelnetLine::command(std::uint8_t verb, std::uint8_t option, std::string& reply) {
  const bool local = verb == kDO || verb == kDONT;
  const bool on = verb == kWILL || verb == kDO;
  Q& q = side(option, local);
  const std::uint8_t yes = local ? kWILL : kDO;
  const std::uint8_t no = local ? kWONT : kDONT;
  if (on) {
    switch (q) {
      case Q::No:
        if (local ? offered_here(option) : wanted_there(option)) {
          q = Q::Yes;
          reply += said(yes, option);
          if (!local) remote_enabled(option, reply);
        } else {
          reply += said(no, option);
        }
        break;
      case Q::WantYes:
        q = Q::Yes;
        if (!local) remote_enabled(option, reply);
        break;
      case Q::WantNo:
        q = Q::No;
        break;
      case Q::Yes:
        break;
    }
  } else {
    if (q == Q::Yes) reply += said(no, option);
    q = Q::No;
  }
}

void TelnetLine::remote_enabled(std::uint8_t option, std::string& reply) {
  if (option == kTerminalType && !type_asked_) {
    type_asked_ = true;
    reply += std::string{static_cast<char>(kIAC), static_cast<char>(kSB), static_cast<char>(kTerminalType),
                         static_cast<char>(kSend), static_cast<char>(kIAC), static_cast<char>(kSE)};
  }
}

void TelnetLine::subnegotiation(std::string&) {
  if (sub_overlong_) return;
  const auto at = [this](std::size_t i) { return static_cast<std::uint8_t>(sub_data_[i]); };
  if (sub_option_ == kWindowSize && sub_data_.size() == 4) {
    size_answered_ = true;
    const int columns = at(0) << 8 | at(1);
    const int rows = at(2) << 8 | at(3);
    // Zero is a size the caller does not know.
    if (columns > 0 && rows > 0)
      window_ = WindowSize{columns, rows};
    else
      window_.reset();
  } else if (sub_option_ == kTerminalType && !sub_data_.empty() && at(0) == kIs) {
    type_answered_ = true;
    if (!terminal_type_) terminal_type_ = terminal_name(std::string_view(sub_data_).substr(1));
  }
}

std::string TelnetLine::outgoing(std::string_view bytes) {
  const bool binary = us_[kBinary] == Q::Yes;
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 16);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    out += c;
    if (static_cast<std::uint8_t>(c) == kIAC) out += c;
    // Outside binary a CR is a CR LF or a CR NUL.
    if (c == '\r' && !binary && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) out += '\0';
  }
  return out;
}

}  // namespace vok
