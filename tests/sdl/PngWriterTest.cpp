// PNG encoding: checksums, chunk layout and the stored image data read back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/PngWriter.h"

namespace {

// Checks the PNG encoder from outside. The two checksums are compared with known values and with a
// plain recomputation, and an encoded image is taken apart until its pixel rows are back. The
// chunk walk gathers the IDAT bytes into one zlib stream, the block walk strips the stored deflate
// framing from it, and what remains is compared row by row with the source. Both walks rely on the
// big-endian reader, because PNG lengths and CRCs and the zlib trailer put the most significant
// byte first.
uint32_t BigEndian(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) | (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

TEST(PngWriterTest, ChecksumsMatchKnownValues) {
  const std::string digits = "123456789";
  EXPECT_EQ(platform::Crc32(reinterpret_cast<const uint8_t*>(digits.data()), digits.size()), 0xCBF43926u);
  const std::string word = "Wikipedia";
  EXPECT_EQ(platform::Adler32(reinterpret_cast<const uint8_t*>(word.data()), word.size()), 0x11E60398u);
  // Long runs must not overflow the sums.
  const std::vector<uint8_t> ones(100000, 0xFF);
  // Reducing after every byte keeps the reference sums below 65521, so this slow version cannot
  // overflow however long the run is.
  uint32_t a = 1, b = 0;
  for (uint8_t byte : ones) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  EXPECT_EQ(platform::Adler32(ones.data(), ones.size()), (b << 16) | a);
}

// Walks the chunks, checks each CRC, and undoes the stored deflate blocks.
TEST(PngWriterTest, EncodesRowsThatReadBack) {
  for (int channels : {3, 4}) {
    // Wide enough that the image data needs more than one stored block.
    const int width = 300, height = 80;
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height * channels));
    // The byte pattern makes neighbouring rows differ, so a row written in the wrong place fails
    // the comparison.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7 + i / 13);
    const std::vector<uint8_t> png = platform::EncodePng(pixels.data(), width, height, channels);
    ASSERT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);

    std::vector<uint8_t> zlib;
    std::vector<std::string> types;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so each step is 12 +
    // length. The CRC covers type and data but not the length.
    for (size_t at = 8; at < png.size();) {
      const uint32_t length = BigEndian(&png[at]);
      const std::string type(reinterpret_cast<const char*>(&png[at + 4]), 4);
      types.push_back(type);
      EXPECT_EQ(BigEndian(&png[at + 8 + length]), platform::Crc32(&png[at + 4], length + 4)) << type;
      if (type == "IHDR") {
        EXPECT_EQ(BigEndian(&png[at + 8]), static_cast<uint32_t>(width));
        EXPECT_EQ(BigEndian(&png[at + 12]), static_cast<uint32_t>(height));
        EXPECT_EQ(png[at + 16], 8);
        // Colour type 6 is RGB with alpha, 2 is plain RGB.
        EXPECT_EQ(png[at + 17], channels == 4 ? 6 : 2);
      }
      if (type == "IDAT") zlib.insert(zlib.end(), png.begin() + at + 8, png.begin() + at + 8 + length);
      at += 12 + length;
    }
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

    std::vector<uint8_t> raw;
    // Skips the two-byte zlib header.
    size_t at = 2;
    // Bit 0 of a block's first byte marks the last block. Three channels give (900 + 1) * 80 =
    // 72080 bytes, more than the 65535 a 16-bit length can hold, so at least two blocks are read.
    for (bool last = false; !last;) {
      last = zlib[at] & 1;
      EXPECT_EQ(zlib[at] >> 1, 0) << "stored block";
      const uint16_t length = static_cast<uint16_t>(zlib[at + 1] | (zlib[at + 2] << 8));
      const uint16_t check = static_cast<uint16_t>(zlib[at + 3] | (zlib[at + 4] << 8));
      EXPECT_EQ(static_cast<uint16_t>(~length), check);
      raw.insert(raw.end(), zlib.begin() + at + 5, zlib.begin() + at + 5 + length);
      at += 5 + length;
    }
    // After the last block the position stands on the trailer, the checksum of the unpacked bytes.
    EXPECT_EQ(BigEndian(&zlib[at]), platform::Adler32(raw.data(), raw.size()));
    const size_t row = static_cast<size_t>(width * channels);
    // Each row carries one filter byte in front. The size must match before the loop below indexes
    // into the data.
    ASSERT_EQ(raw.size(), (row + 1) * height);
    for (int y = 0; y < height; ++y) {
      EXPECT_EQ(raw[y * (row + 1)], 0) << "filter byte";
      ASSERT_EQ(std::memcmp(&raw[y * (row + 1) + 1], &pixels[y * row], row), 0) << "row " << y;
    }
  }
}

}  // namespace
