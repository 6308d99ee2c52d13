// Decodes a baseline JPEG from memory with libjpeg into 8-bit RGB rows.
// A broken, truncated or over-large picture is refused, never fatal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvela {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width × height × 3 bytes, row after row
};

// Pictures larger than this in either dimension are refused before any
// pixel memory is taken: a few bytes of header can claim a huge image.
inline constexpr int kMaxJpegSide = 4096;

// The image, or nullopt with `why` set when the data is not a whole JPEG
// picture (libjpeg's errors and warnings both refuse it).
std::optional<RgbImage> DecodeJpeg(const uint8_t* data, size_t size, std::string* why = nullptr);

}  // namespace tarvela
