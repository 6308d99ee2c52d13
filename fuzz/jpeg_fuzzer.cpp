// Any bytes into the About picture's decoder: an image within the size
// limit, or a clean refusal.
#include <cstdint>

#include "fuzz/fuzz_check.h"
#include "ui/jpeg/jpeg_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why;
  const auto image = tarvela::DecodeJpeg(data, size, &why);
  if (!image) {
    if (why.empty()) tarvela::FuzzFailure("a refusal without a reason");
    return 0;
  }
  if (image->width <= 0 || image->height <= 0 || image->width > tarvela::kMaxJpegSide ||
      image->height > tarvela::kMaxJpegSide ||
      image->pixels.size() != static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 3) {
    tarvela::FuzzFailure("an image of the wrong size");
  }
  return 0;
}
