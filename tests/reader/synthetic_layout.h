// A layout of the tests' own, made from the same kinds of items as the
// program's, so that sections with answers can be read before the program's
// sections are all written.
#pragma once

#include <string>

#include "positions/coder.h"
#include "positions/musician.h"
#include "positions/txt.h"
#include "tests/reader/file_bytes.h"
#include "writers/layout.h"

namespace vok {

namespace synthetic {

using namespace layout;

inline constexpr Item kHead[] = {lit("HEAD"), crlf, lit("Name: "), field(details::name)};
inline constexpr Item kAlpha[] = {crlf, lit("Alpha :-"), crlf, lit("Basic : "), yn(coder::basic),
                                  crlf, lit("Other : "), field(coder::otherlang), crlf, lit("----")};
inline constexpr Item kBeta[] = {crlf, lit("Beta :-"), crlf, field(musician::musictaste), crlf,
                                 yn(musician::midiform), lit("==")};
inline constexpr Item kGamma[] = {crlf, lit("Gamma :-"), yn(txt::drugs), field(txt::other)};
inline constexpr Section kTestSections[] = {
    {"alpha", coder::cod, kAlpha},
    {"beta", musician::mus, kBeta},
    {"gamma", txt::txts, kGamma},
};
inline const Layout kLayout{kHead, kTestSections};

// The same files, built by hand.
inline std::string head(std::string_view name) { return "HEAD\r\nName: " + padded(name, 27); }
inline std::string alpha(std::string_view basic, std::string_view other) {
  return "\r\nAlpha :-\r\nBasic : " + std::string(basic) + "\r\nOther : " + padded(other, 29) + "\r\n----";
}
inline std::string beta(std::string_view taste, std::string_view midi) {
  return "\r\nBeta :-\r\n" + padded(taste, 42) + "\r\n" + std::string(midi) + "==";
}
inline std::string gamma(std::string_view drugs, std::string_view other) {
  return "\r\nGamma :-" + std::string(drugs) + padded(other, 13);
}

}  // namespace synthetic

}  // namespace vok
