// A small PNG encoder for screenshots: 8-bit RGB or RGBA, stored (uncompressed) deflate blocks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Encodes rows given top to bottom, `channels` bytes per pixel (3: RGB, 4: RGBA).
std::vector<uint8_t> EncodePng(const uint8_t* pixels, int width, int height, int channels);
// Writes the image to a file; false (with a reason in *error) when it cannot be written.
bool WritePng(const std::string& path, const uint8_t* pixels, int width, int height, int channels,
              std::string* error = nullptr);

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler = 1);

}  // namespace platform
