#include "ui/jpeg/jpeg_decoder.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>  // before jpeglib.h, which uses FILE

namespace tarvela {

namespace {

// libjpeg's default error exit ends the process; this one jumps back to
// Decode, whose locals need no destructors.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  int warnings;
};

void ErrorExit(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->message);
  std::longjmp(manager->jump, 1);
}

// Warnings (a picture cut short decodes with grey rows) are counted: such a
// picture is refused.
void EmitMessage(j_common_ptr info, int level) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  if (level < 0 && manager->warnings++ == 0) (*info->err->format_message)(info, manager->message);
}

// Decodes into `image`, whose pixel storage the caller owns. Returns an empty
// message on success. Only trivially destructible locals: longjmp may leave.
const char* Decode(const uint8_t* data, size_t size, RgbImage& image, ErrorManager& errors,
                   jpeg_decompress_struct& info) {
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = ErrorExit;
  errors.base.emit_message = EmitMessage;
  errors.warnings = 0;
  errors.message[0] = '\0';
  if (setjmp(errors.jump) != 0) {
    jpeg_destroy_decompress(&info);
    return errors.message;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
  jpeg_read_header(&info, TRUE);
  if (info.image_width == 0 || info.image_height == 0 || info.image_width > kMaxJpegSide ||
      info.image_height > kMaxJpegSide) {
    jpeg_destroy_decompress(&info);
    return "the picture is too large";
  }
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  image.width = static_cast<int>(info.output_width);
  image.height = static_cast<int>(info.output_height);
  image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row =
        image.pixels.data() + static_cast<size_t>(info.output_scanline) * static_cast<size_t>(image.width) * 3;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  if (errors.warnings > 0) return errors.message;
  return "";
}

}  // namespace

std::optional<RgbImage> DecodeJpeg(const uint8_t* data, size_t size, std::string* why) {
  if (data == nullptr || size == 0) {
    if (why != nullptr) *why = "no data";
    return std::nullopt;
  }
  RgbImage image;
  ErrorManager errors;
  jpeg_decompress_struct info;
  const char* message = Decode(data, size, image, errors, info);
  if (*message != '\0') {
    if (why != nullptr) *why = message;
    return std::nullopt;
  }
  return image;
}

}  // namespace tarvela
