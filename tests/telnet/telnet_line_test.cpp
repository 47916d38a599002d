// The telnet line as a caller's client drives it: the answers to the
// server's offers, the terminal's bytes among commands, and what goes out.
// Every case is fed whole, a byte at a time, and split at every byte: the
// line must read the same whatever the pieces.
#include "telnet/telnet_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vok {

namespace {

using namespace telnet;

std::string cmd(std::uint8_t verb, std::uint8_t option) {
  return {static_cast<char>(kIAC), static_cast<char>(verb), static_cast<char>(option)};
}
std::string sub(std::uint8_t option, const std::string& data) {
  return std::string{static_cast<char>(kIAC), static_cast<char>(kSB), static_cast<char>(option)} + data +
         std::string{static_cast<char>(kIAC), static_cast<char>(kSE)};
}
const std::string kIacByte(1, static_cast<char>(kIAC));
const std::string kAskType = sub(kTerminalType, std::string(1, static_cast<char>(kSend)));
std::string is_type(const std::string& name) { return sub(kTerminalType, std::string(1, '\0') + name); }
std::string size(int columns, int rows) {
  return sub(kWindowSize, {static_cast<char>(columns >> 8), static_cast<char>(columns & 255),
                           static_cast<char>(rows >> 8), static_cast<char>(rows & 255)});
}

struct Case {
  const char* name;
  std::string from_caller;  // after the server's opening
  std::string keys;
  std::string reply;
  std::optional<WindowSize> window;
  std::optional<std::string> type;
  bool settled;
};

// SyncTERM's way: it agrees to everything, says its window, and names itself
// when asked.
const std::string kSyncTermAnswers = cmd(kDO, kEcho) + cmd(kDO, kSuppressGoAhead) + cmd(kDO, kBinary) +
                                     cmd(kWILL, kBinary) + cmd(kWILL, kTerminalType) + cmd(kWILL, kWindowSize) +
                                     size(80, 25);

const Case kCases[] = {
    {"SyncTermAgreesAndNamesItself", kSyncTermAnswers + is_type("SyncTERM"), "", kAskType, WindowSize{80, 25},
     "syncterm", true},
    {"AWindowBeforeItsWill", size(80, 24) + cmd(kWILL, kWindowSize) + cmd(kWONT, kTerminalType), "", "",
     WindowSize{80, 24}, std::nullopt, true},
    {"RefusalsSettleWithoutAnswers", cmd(kWONT, kTerminalType) + cmd(kWONT, kWindowSize) + cmd(kDONT, kEcho), "",
     "", std::nullopt, std::nullopt, true},
    {"NoAnswerYet", "abc", "abc", "", std::nullopt, std::nullopt, false},
    {"TypeAskedOnlyOnce", cmd(kWILL, kTerminalType) + cmd(kWONT, kTerminalType) + cmd(kWILL, kTerminalType),
     "", kAskType + cmd(kDONT, kTerminalType) + cmd(kDO, kTerminalType), std::nullopt, std::nullopt, false},
    {"EnterAsCrNulCrLfOrCrAlone", "a\r" + std::string(1, '\0') + "b\r\nc\r\r\nd\re", "a\rb\rc\r\rd\re", "",
     std::nullopt, std::nullopt, false},
    {"ACommandBetweenCrAndLf", "\r" + cmd(kWONT, kWindowSize) + "\n", "\r", "", std::nullopt, std::nullopt, false},
    {"LineFeedAndNulAloneAreKeys", std::string("\n\0x", 3), std::string("\n\0x", 3), "", std::nullopt,
     std::nullopt, false},
    {"DoubledFfIsTheByte", "x" + kIacByte + kIacByte + "y", "x\xffy", "", std::nullopt, std::nullopt, false},
    {"OptionsNotSpokenAreRefused", cmd(kWILL, 99) + cmd(kDO, 99) + cmd(kDO, kWindowSize) + cmd(kWILL, kEcho),
     "", cmd(kDONT, 99) + cmd(kWONT, 99) + cmd(kWONT, kWindowSize) + cmd(kDONT, kEcho), std::nullopt,
     std::nullopt, false},
    {"AgreedTwiceAnsweredOnce", cmd(kDO, kEcho) + cmd(kDO, kEcho) + cmd(kDONT, kEcho) + cmd(kDO, kEcho), "",
     cmd(kWONT, kEcho) + cmd(kWILL, kEcho), std::nullopt, std::nullopt, false},
    {"OtherCommandsAreNoKeys",
     "a" + cmd(kNOP, 'x').substr(0, 2) + "b" + std::string{static_cast<char>(kIAC), static_cast<char>(kGA)} +
         std::string{static_cast<char>(kIAC), static_cast<char>(kAYT)} +
         std::string{static_cast<char>(kIAC), static_cast<char>(kIP)} + "c",
     "abc", "", std::nullopt, std::nullopt, false},
    {"EraseCharacterIsBackspace", "ab" + std::string{static_cast<char>(kIAC), static_cast<char>(kEC)}, "ab\b", "",
     std::nullopt, std::nullopt, false},
    {"AWindowWithFfInItsBytes", cmd(kWILL, kWindowSize) + sub(kWindowSize, std::string("\x01\xff\xff\x00\x30", 5)),
     "", "", WindowSize{511, 48}, std::nullopt, false},
    {"AWindowOfZeroIsNoneKnown", cmd(kWILL, kWindowSize) + size(80, 25) + size(0, 0), "", "", std::nullopt,
     std::nullopt, false},
    {"AWindowOfTheWrongLengthIsPassedOver", cmd(kWILL, kWindowSize) + sub(kWindowSize, std::string("\x00\x50\x00", 3)), "", "",
     std::nullopt, std::nullopt, false},
    {"ATypeThatIsNoTerminfoName", cmd(kWILL, kTerminalType) + is_type("../../etc/x"), "", kAskType,
     std::nullopt, std::nullopt, false},
    {"ATypeTooLong", cmd(kWILL, kTerminalType) + is_type(std::string(41, 'a')), "", kAskType, std::nullopt,
     std::nullopt, false},
    {"ASubnegotiationNeverEndedGivesWayToACommand",
     "a" + std::string{static_cast<char>(kIAC), static_cast<char>(kSB), static_cast<char>(kWindowSize)} +
         "zzz" + cmd(kWILL, kWindowSize) + size(80, 24) + "b",
     "ab", "", WindowSize{80, 24}, std::nullopt, false},
    {"AnOverlongSubnegotiationIsDropped",
     cmd(kWILL, kWindowSize) + sub(kWindowSize, std::string(200, 'q')) + "k", "k", "", std::nullopt,
     std::nullopt, false},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

struct Fed {
  std::string keys, reply;
};

Fed feed(TelnetLine& line, const std::vector<std::string>& pieces) {
  Fed fed;
  for (const std::string& p : pieces) fed.keys += line.incoming(p, fed.reply);
  return fed;
}

class TelnetLineCases : public testing::TestWithParam<Case> {};

TEST_P(TelnetLineCases, ReadTheSameInAnyPieces) {
  const Case& c = GetParam();
  std::vector<std::vector<std::string>> ways = {{c.from_caller}};
  std::vector<std::string> bytewise;
  for (const char b : c.from_caller) bytewise.emplace_back(1, b);
  ways.push_back(bytewise);
  for (std::size_t at = 1; at < c.from_caller.size(); ++at)
    ways.push_back({c.from_caller.substr(0, at), c.from_caller.substr(at)});
  for (const auto& pieces : ways) {
    TelnetLine line;
    line.opening();
    const Fed fed = feed(line, pieces);
    SCOPED_TRACE("in " + std::to_string(pieces.size()) + " pieces, the first of " +
                 std::to_string(pieces.front().size()));
    EXPECT_EQ(fed.keys, c.keys);
    EXPECT_EQ(fed.reply, c.reply);
    EXPECT_EQ(line.window(), c.window);
    EXPECT_EQ(line.terminal_type(), c.type);
    EXPECT_EQ(line.settled(), c.settled);
  }
}

INSTANTIATE_TEST_SUITE_P(Callers, TelnetLineCases, testing::ValuesIn(kCases),
                         [](const auto& info) { return info.param.name; });

TEST(TelnetLine, OpensWithItsOffersAndRequests) {
  TelnetLine line;
  EXPECT_EQ(line.opening(), cmd(kWILL, kEcho) + cmd(kWILL, kSuppressGoAhead) + cmd(kWILL, kBinary) +
                                cmd(kDO, kBinary) + cmd(kDO, kTerminalType) + cmd(kDO, kWindowSize));
  EXPECT_FALSE(line.settled());
  // A door's: no terminal type asked for, none waited for.
  TelnetLine door;
  EXPECT_EQ(door.opening(false), cmd(kWILL, kEcho) + cmd(kWILL, kSuppressGoAhead) + cmd(kWILL, kBinary) +
                                     cmd(kDO, kBinary) + cmd(kDO, kWindowSize));
  std::string reply;
  door.incoming(cmd(kWILL, kWindowSize) + size(80, 25), reply);
  EXPECT_TRUE(door.settled());
  EXPECT_EQ(reply, "");
}

TEST(TelnetLine, TheWindowFollowsTheCaller) {
  TelnetLine line;
  line.opening();
  std::string reply;
  line.incoming(cmd(kWILL, kWindowSize) + size(80, 25), reply);
  EXPECT_EQ(line.window(), (WindowSize{80, 25}));
  line.incoming(size(80, 24), reply);
  EXPECT_EQ(line.window(), (WindowSize{80, 24}));
  line.incoming(size(60, 20), reply);
  EXPECT_EQ(line.window(), (WindowSize{60, 20}));
}

TEST(TelnetLine, OutgoingDoublesFfAndEndsABareCrWithNulOutsideBinary) {
  struct Out {
    const char* name;
    bool binary;
    std::string in, out;
  };
  const Out outs[] = {
      {"ff in binary", true, "a\xff" "b\xff\xff", "a\xff\xff" "b\xff\xff\xff\xff"},
      {"cr in binary", true, "a\rb\r\n\r", "a\rb\r\n\r"},
      {"ff outside binary", false, "\xff", "\xff\xff"},
      {"cr outside binary", false, "a\rb\r\nc\r", std::string("a\r\0b\r\nc\r\0", 9)},
  };
  for (const Out& o : outs) {
    TelnetLine line;
    line.opening();
    std::string reply;
    if (o.binary) line.incoming(cmd(kDO, kBinary), reply);
    EXPECT_EQ(line.enabled(kBinary, true), o.binary) << o.name;
    EXPECT_EQ(line.outgoing(o.in), o.out) << o.name;
  }
}

TEST(TelnetLine, KeysTakenBeforeTheDeviceAreHandedOnOnce) {
  TelnetLine line;
  line.keep_early("ab");
  line.keep_early("c");
  EXPECT_EQ(line.early(), "abc");
  EXPECT_EQ(line.early(), "");
}

}  // namespace

}  // namespace vok
