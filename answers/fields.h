// What an answer field is: a flag (a tick box, or a position applied for) or
// a text field with its capacity and stored width. Each field is one constant
// object where its form describes it; a Flag or a Text names it by that
// object, so no list of every field is kept here. The personal details are
// the only fields every application has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vok {

struct FlagInfo {
  std::string_view name;  // as the program and the reader's JSON name it
};

// `limit` is the input limit L (the applicant types at most L - 1 characters,
// the field's capacity); `width` is the stored width W, the bytes the field
// takes in the file.
struct TextInfo {
  std::string_view name;
  // One byte wide because store_limits puts it into a single byte of the field's buffer.
  std::uint8_t limit;
  // Also the length of the span that Answers::field gives out, so a reader of the buffer gets the
  // zero padding along with the text.
  std::uint8_t width;

  // Gives back the number the row was built from: name has limit 25 and so capacity 24. The
  // subtraction is done in int, so a limit of 0 would give -1 and not wrap to 255.
  constexpr int capacity() const { return limit - 1; }
};

// A field is described by its capacity alone, as many blanks as its brackets
// hold on the screen; the rest follows. The file keeps a personal detail in
// L + 2 bytes and every other answer in L + 3, zero-padded.
constexpr TextInfo detail(std::string_view name, int capacity) {
  return {name, static_cast<std::uint8_t>(capacity + 1), static_cast<std::uint8_t>(capacity + 3)};
}
constexpr TextInfo answer(std::string_view name, int capacity) {
  return {name, static_cast<std::uint8_t>(capacity + 1), static_cast<std::uint8_t>(capacity + 4)};
}

// A handle on one field's description: two handles are the same field when
// they name the same object.
template <typename Info>
class FieldName {
 public:
  constexpr FieldName() = default;
  constexpr FieldName(const Info& info) : info_(&info) {}
  FieldName(const Info&&) = delete;  // a field is a constant that outlives its handles

  constexpr const Info& info() const { return *info_; }
  friend constexpr bool operator==(FieldName, FieldName) = default;

 private:
  const Info* info_ = nullptr;
};

using Flag = FieldName<FlagInfo>;
using Text = FieldName<TextInfo>;

constexpr const FlagInfo& info(Flag f) { return f.info(); }
constexpr const TextInfo& info(Text t) { return t.info(); }

// The personal details on the details screen.
namespace details {
inline constexpr TextInfo name = detail("name", 24);
inline constexpr TextInfo handle = detail("handle", 24);
inline constexpr TextInfo age = detail("age", 2);
inline constexpr TextInfo number = detail("number", 24);

inline constexpr Text kFields[] = {name, handle, age, number};
}  // namespace details

}  // namespace vok
