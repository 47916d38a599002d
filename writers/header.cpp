#include "writers/layout.h"

namespace vok {

namespace {

using namespace layout;

constexpr Item kHeaderItems[] = {
    lit("               VoK aPPLiCaTioN FoRM... Ya THiNK Ya GooD eNUF eH?"),
    crlf, crlf, lit("Name: "), field(details::name),
    crlf, lit("Handle: "), field(details::handle),
    crlf, lit("Age: "), field(details::age),
    crlf, crlf,
    lit("-------------------------------------------------------------------------------"),
};

}  // namespace

// The phone number is asked for but, as the header has no line for it, it
// never reaches the file.
const std::span<const Item> kHeader = kHeaderItems;

}  // namespace vok
