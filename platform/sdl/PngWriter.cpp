// PNG encoding with our own CRC-32 and Adler-32. Stored deflate blocks keep the encoder to a
// page; a screenshot is a few megabytes larger than a compressed one, which does not matter.
#include "platform/sdl/PngWriter.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

// Encodes 8-bit RGB or RGBA pixels as a PNG in memory and writes the result to a file. EncodePng
// puts a filter byte before each row, wraps the rows in a zlib stream of stored blocks that ends
// with their Adler-32, and has PutChunk frame the header and the stream with lengths and CRCs.
// WritePng encodes before it opens the file. The CRC table is built on first use and then reused.
const std::array<uint32_t, 256>& CrcTable() {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  return table;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value >> 24));
  out.push_back(static_cast<uint8_t>(value >> 16));
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  // The chunk's CRC covers its type and data, not its length.
  PutBigEndian(out, Crc32(out.data() + typeAt, out.size() - typeAt));
}

}  // namespace

// The value is inverted on entry and on return, so an earlier result can be passed as `crc` to
// carry on over the next piece of data.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc) {
  const auto& table = CrcTable();
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler) {
  uint32_t a = adler & 0xFFFF, b = adler >> 16;
  // 5552 bytes is the longest run before the sums can overflow 32 bits.
  while (size > 0) {
    const size_t run = size < 5552 ? size : 5552;
    for (size_t i = 0; i < run; ++i) {
      a += data[i];
      b += a;
    }
    a %= 65521;
    b %= 65521;
    data += run;
    size -= run;
  }
  return (b << 16) | a;
}

// `channels` has to be 3 or 4, since the header labels anything but 4 as RGB. Rows are read from
// the top with no padding between them.
std::vector<uint8_t> EncodePng(const uint8_t* pixels, int width, int height, int channels) {
  const size_t rowBytes = static_cast<size_t>(width) * static_cast<size_t>(channels);
  // Filter type 0 (none) before every row.
  std::vector<uint8_t> raw;
  raw.reserve((rowBytes + 1) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);
    const uint8_t* row = pixels + rowBytes * static_cast<size_t>(y);
    raw.insert(raw.end(), row, row + rowBytes);
  }

  std::vector<uint8_t> zlib{0x78, 0x01};
  size_t at = 0;
  // A stored block's length has 16 bits, so 70000 bytes become a block of 65535 and a last one of
  // 4465. The body runs once even without rows, because the stream needs a final block.
  do {
    const size_t length = std::min<size_t>(65535, raw.size() - at);
    const bool last = at + length == raw.size();
    zlib.push_back(last ? 1 : 0);
    // Deflate wants the length low byte first, unlike PNG's own numbers, followed by its
    // complement as a check.
    zlib.push_back(static_cast<uint8_t>(length));
    zlib.push_back(static_cast<uint8_t>(length >> 8));
    zlib.push_back(static_cast<uint8_t>(~length));
    zlib.push_back(static_cast<uint8_t>(~length >> 8));
    zlib.insert(zlib.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
                raw.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
  } while (at < raw.size());
  PutBigEndian(zlib, Adler32(raw.data(), raw.size()));

  std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian(header, static_cast<uint32_t>(width));
  PutBigEndian(header, static_cast<uint32_t>(height));
  header.push_back(8);                       // bits per channel
  header.push_back(channels == 4 ? 6 : 2);   // colour type: RGBA or RGB
  header.push_back(0);                       // deflate
  header.push_back(0);                       // adaptive filtering
  header.push_back(0);                       // no interlace
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", zlib);
  PutChunk(png, "IEND", {});
  return png;
}

bool WritePng(const std::string& path, const uint8_t* pixels, int width, int height, int channels,
              std::string* error) {
  const std::vector<uint8_t> png = EncodePng(pixels, width, height, channels);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    if (error) *error = "cannot open " + path + ": " + std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  // Closing happens even after a short write, to release the file, and its result counts because
  // buffered bytes may be written only then.
  const bool closed = std::fclose(file) == 0;
  if (!(written && closed)) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace platform
