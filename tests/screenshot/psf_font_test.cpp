#include "tools/screenshot/psf_font.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "tests/support/temp_dir.h"

namespace vok {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Glyph slot `slot` of a test font: every row holds the slot's number, so a
// glyph read back tells where it came from.
void add_glyphs(Bytes& psf, int count, int height = 16) {
  for (int slot = 0; slot < count; ++slot)
    for (int row = 0; row < height; ++row) psf.push_back(static_cast<std::uint8_t>(slot));
}

void add_le16(Bytes& b, unsigned v) {
  b.push_back(v & 0xFF);
  b.push_back(v >> 8);
}

void add_le32(Bytes& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back((v >> (8 * i)) & 0xFF);
}

// Code point of code page 437 byte `b`, as the font looks it up.
char32_t cp_of(unsigned b) { return b == 0 ? U' ' : cp437::kGlyphs[b]; }

// A version 1 font whose slot s draws code page 437 byte `byte_in_slot(s)`.
template <typename F>
Bytes psf1_with_table(F byte_in_slot, char32_t leave_out = 0) {
  Bytes psf = {0x36, 0x04, 0x02, 16};
  add_glyphs(psf, 256);
  for (unsigned slot = 0; slot < 256; ++slot) {
    const char32_t cp = cp_of(byte_in_slot(slot));
    if (cp != leave_out) add_le16(psf, static_cast<unsigned>(cp));
    add_le16(psf, 0xFFFF);
  }
  return psf;
}

Bytes psf2_reversed() {
  Bytes psf;
  add_le32(psf, 0x864ab572);
  add_le32(psf, 0);    // version
  add_le32(psf, 32);   // header size
  add_le32(psf, 1);    // has a Unicode table
  add_le32(psf, 256);  // glyphs
  add_le32(psf, 16);   // bytes a glyph
  add_le32(psf, 16);   // height
  add_le32(psf, 8);    // width
  add_glyphs(psf, 256);
  for (unsigned slot = 0; slot < 256; ++slot) {
    std::string utf8;
    cp437::append_utf8(utf8, cp_of(255 - slot));
    psf.insert(psf.end(), utf8.begin(), utf8.end());
    psf.push_back(0xFF);
  }
  return psf;
}

std::uint8_t slot_of(const Font& font, unsigned b) { return font.glyphs[b][0]; }

TEST(PsfFont, AFontWithoutTableIsTakenInItsOwnOrder) {
  Bytes psf = {0x36, 0x04, 0x00, 16};
  add_glyphs(psf, 256);
  const Font font = parse_psf(psf);
  for (unsigned b = 1; b < 256; ++b) EXPECT_EQ(slot_of(font, b), b) << "byte " << b;
  EXPECT_EQ(slot_of(font, 0), ' ') << "byte 0 shows blank, as on a PC";
}

TEST(PsfFont, TheUnicodeTablePlacesEveryGlyphWhateverTheFontsOrder) {
  struct Case {
    const char* what;
    Bytes psf;
  };
  const Case cases[] = {
      {"version 1, 16-bit table", psf1_with_table([](unsigned s) { return 255 - s; })},
      {"version 2, UTF-8 table", psf2_reversed()},
  };
  for (const Case& c : cases) {
    const Font font = parse_psf(c.psf);
    for (unsigned b = 1; b < 256; ++b) EXPECT_EQ(slot_of(font, b), 255 - b) << c.what << ", byte " << b;
    EXPECT_EQ(slot_of(font, 0), 255 - ' ') << c.what << ": byte 0 takes the blank's glyph";
  }
}

TEST(PsfFont, ACodePointInASequenceOnlyDoesNotCount) {
  // Slot 0 draws "A" only as part of the sequence A + combining ring; slot
  // 65 draws A on its own and must be the one chosen.
  Bytes psf = {0x36, 0x04, 0x06, 16};
  add_glyphs(psf, 256);
  for (unsigned slot = 0; slot < 256; ++slot) {
    if (slot == 0) {
      add_le16(psf, 0xFFFE);
      add_le16(psf, 'A');
      add_le16(psf, 0x030A);
    } else {
      add_le16(psf, static_cast<unsigned>(cp_of(slot)));
    }
    add_le16(psf, 0xFFFF);
  }
  EXPECT_EQ(slot_of(parse_psf(psf), 'A'), 'A');
}

TEST(PsfFont, UnsuitableFontsAreRefusedWithTheReason) {
  struct Case {
    const char* what;
    Bytes psf;
    std::string reason;
  };
  Bytes short_glyphs = {0x36, 0x04, 0x00, 14};
  add_glyphs(short_glyphs, 256, 14);
  Bytes cut_short = {0x36, 0x04, 0x00, 16};
  add_glyphs(cut_short, 200);
  const Case cases[] = {
      {"no PSF magic", {'P', 'K', 3, 4, 0, 0}, "not a PSF font"},
      {"8 x 14 glyphs", short_glyphs, "8 x 14"},
      {"file cut short", cut_short, "cut short"},
      {"medium shade missing", psf1_with_table([](unsigned s) { return s; }, 0x2592),
       "no glyph for U+2592, code page 437 byte 177"},
  };
  for (const Case& c : cases) {
    try {
      parse_psf(c.psf);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(PsfFont, ReadsPlainAndGzipCompressedFiles) {
  const Bytes psf = psf1_with_table([](unsigned s) { return 255 - s; });
  TempDir dir;
  dir.write("plain.psf", std::string(psf.begin(), psf.end()));
  gzFile gz = gzopen((dir / "packed.psf.gz").c_str(), "wb");
  ASSERT_NE(gz, nullptr);
  ASSERT_EQ(gzwrite(gz, psf.data(), static_cast<unsigned>(psf.size())), static_cast<int>(psf.size()));
  gzclose(gz);

  for (const char* name : {"plain.psf", "packed.psf.gz"}) {
    const Font font = load_psf(dir / name);
    EXPECT_EQ(slot_of(font, 'A'), 255 - 'A') << name;
  }
  EXPECT_THROW(load_psf(dir / "missing.psf"), std::runtime_error);
}

// The font the pictures are drawn with: its glyphs must be the PC's.
TEST(PsfFont, ThePackagedConsoleFontHasThePcShapes) {
  const Font font = load_psf(VOK_CONSOLE_FONT);
  const std::array<std::uint8_t, 16> blank{};
  EXPECT_EQ(font.glyphs[' '], blank);
  EXPECT_EQ(font.glyphs[0], blank);
  for (int row = 0; row < 16; ++row) EXPECT_EQ(font.glyphs[0xDB][row], 0xFF) << "full block, row " << row;
  // Light shade: every row only partly set, the pattern alternating.
  for (int row = 0; row < 16; ++row) {
    EXPECT_NE(font.glyphs[0xB0][row], 0x00) << "light shade, row " << row;
    EXPECT_NE(font.glyphs[0xB0][row], 0xFF) << "light shade, row " << row;
  }
  // Horizontal double line: two full rows and nothing above or below them.
  int full_rows = 0;
  for (int row = 0; row < 16; ++row) full_rows += font.glyphs[0xCD][row] == 0xFF;
  EXPECT_EQ(full_rows, 2);
  EXPECT_NE(font.glyphs['A'], font.glyphs['a']);
}

}  // namespace

}  // namespace vok
