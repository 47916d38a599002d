#include "tools/screenshot/png_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace vok {

namespace {

Picture striped() {
  Picture p;
  for (int y = 0; y < Picture::kHeight; ++y)
    for (int x = 0; x < Picture::kWidth; ++x)
      p.pixels[static_cast<std::size_t>(y) * Picture::kWidth + x] = static_cast<std::uint8_t>((x / 3 + y / 5) % 16);
  return p;
}

std::uint32_t be32(const std::string& s, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<std::uint8_t>(s[at + i]);
  return v;
}

TEST(PngFile, ReadsBackAsThePictureInThePaletteColours) {
  TempDir dir;
  const Picture picture = striped();
  write_png(dir / "p.png", picture);

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, (dir / "p.png").c_str())) << image.message;
  ASSERT_EQ(image.width, static_cast<unsigned>(Picture::kWidth));
  ASSERT_EQ(image.height, static_cast<unsigned>(Picture::kHeight));
  image.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) << image.message;
  for (int y = 0; y < Picture::kHeight; ++y)
    for (int x = 0; x < Picture::kWidth; ++x) {
      const Rgb& want = kVgaColours[picture.at(x, y)];
      const std::uint8_t* got = &rgb[3 * (static_cast<std::size_t>(y) * Picture::kWidth + x)];
      ASSERT_TRUE(got[0] == want.r && got[1] == want.g && got[2] == want.b) << "pixel " << x << "," << y;
    }
}

TEST(PngFile, IsA4BitPaletteImageWithNothingThatChangesFromRunToRun) {
  TempDir dir;
  write_png(dir / "a.png", striped());
  write_png(dir / "b.png", striped());
  const std::string png = dir.read("a.png");
  EXPECT_EQ(png, dir.read("b.png"));

  ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  std::set<std::string> chunks;
  for (std::size_t at = 8; at + 8 <= png.size();) {
    const std::uint32_t length = be32(png, at);
    const std::string type = png.substr(at + 4, 4);
    chunks.insert(type);
    if (type == "IHDR") {
      EXPECT_EQ(png[at + 16], 4) << "bit depth";
      EXPECT_EQ(png[at + 17], 3) << "colour type: palette";
    }
    if (type == "PLTE") {
      EXPECT_EQ(length, 16u * 3) << "palette entries";
    }
    at += 12 + length;
  }
  for (const char* varying : {"tIME", "tEXt", "zTXt", "iTXt"}) EXPECT_EQ(chunks.count(varying), 0u) << varying;
  EXPECT_EQ(chunks.count("IEND"), 1u);
}

TEST(PngFile, AnUnwritablePlaceIsAnError) {
  TempDir dir;
  EXPECT_THROW(write_png(dir / "no-such-dir" / "p.png", striped()), std::runtime_error);
}

}  // namespace

}  // namespace vok
