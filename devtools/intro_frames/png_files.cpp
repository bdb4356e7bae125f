/*
 * Moves pictures between PNG files and packed 32-bit pixels through libpng's simplified interface.
 * Reading takes two calls: the first parses the header, which gives the size for the pixel buffer,
 * and the second decodes into it. Writing first repacks the pixels to three bytes each. A failure
 * on either path becomes a std::runtime_error made of the file name and libpng's message.
 */
#include "png_files.h"

#include <png.h>

#include <stdexcept>
#include <string>

namespace tavi::intro_frames {

namespace {

// Frees libpng's read state on every way out.
class PngImage {
 public:
  PngImage() {
    // libpng refuses a structure whose version field does not match, so this is set before any
    // call.
    image_.version = PNG_IMAGE_VERSION;
  }
  ~PngImage() { png_image_free(&image_); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
  png_image* operator->() { return &image_; }
  png_image* get() { return &image_; }

 private:
  png_image image_{};
};

}  // namespace

PixelPicture ReadPng(const std::filesystem::path& file) {
  PngImage image;
  if (!png_image_begin_read_from_file(image.get(), file.c_str())) {
    throw std::runtime_error(file.string() + ": " + image->message);
  }
  // Blue, green, red, alpha in memory: on little-endian the intro's layout.
  image->format = PNG_FORMAT_BGRA;
  PixelPicture picture;
  picture.width = static_cast<int>(image->width);
  picture.height = static_cast<int>(image->height);
  picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
  // A stride of 0 means rows without gaps, top row first, which is how the vector was sized.
  if (!png_image_finish_read(image.get(), nullptr, picture.pixels.data(), 0, nullptr)) {
    throw std::runtime_error(file.string() + ": " + image->message);
  }
  return picture;
}

void WritePng(const std::filesystem::path& file, const PixelPicture& picture) {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(picture.pixels.size() * 3);
  for (const std::uint32_t pixel : picture.pixels) {
    // Red comes first in the file: 0x00112233 gives the bytes 11, 22, 33.
    bytes.push_back(static_cast<std::uint8_t>(pixel >> 16));
    bytes.push_back(static_cast<std::uint8_t>(pixel >> 8));
    bytes.push_back(static_cast<std::uint8_t>(pixel));
  }
  PngImage image;
  image->width = static_cast<png_uint_32>(picture.width);
  image->height = static_cast<png_uint_32>(picture.height);
  image->format = PNG_FORMAT_RGB;
  // libpng reads as many bytes as width and height call for, so the picture must hold width times
  // height pixels.
  if (!png_image_write_to_file(image.get(), file.c_str(), 0, bytes.data(), 0, nullptr)) {
    throw std::runtime_error(file.string() + ": " + image->message);
  }
}

}  // namespace tavi::intro_frames
