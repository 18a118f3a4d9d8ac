/*
 * Converts between greyscale PNG files and arrays of doubles through libpng's simplified API.
 * Reading divides by the full sample range, so values keep their absolute level, while writing
 * stretches whatever range the array has to 0 to 255. A written array therefore does not generally
 * read back with its original values.
 */
#include "png_io.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "error.h"

namespace lab {

Array2D ReadPng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    throw Error("cannot read " + path + ": " + png.message);
  }
  if (png.format & PNG_FORMAT_FLAG_COLOR) {
    // The header read has already allocated libpng state, which must be released before throwing.
    png_image_free(&png);
    throw Error(path + " is not a greyscale picture");
  }
  // 16-bit files are read in full (linear as stored), the rest as 8-bit grey.
  const bool wide = (png.format & PNG_FORMAT_FLAG_LINEAR) != 0;
  // Requesting the alpha channel keeps libpng from compositing onto a background. Samples then
  // come in grey, alpha pairs, hence the doubled buffers and the index 2 * i.
  png.format = wide ? PNG_FORMAT_LINEAR_Y_ALPHA : PNG_FORMAT_GA;
  const std::size_t count = std::size_t(png.width) * png.height;
  Array2D array(static_cast<int>(png.height), static_cast<int>(png.width));
  bool ok;
  if (wide) {
    std::vector<png_uint_16> pixels(count * 2);
    ok = png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr) != 0;
    for (std::size_t i = 0; ok && i < count; ++i) array.data[i] = pixels[2 * i] / 65535.0;
  } else {
    std::vector<png_byte> pixels(count * 2);
    ok = png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr) != 0;
    for (std::size_t i = 0; ok && i < count; ++i) array.data[i] = pixels[2 * i] / 255.0;
  }
  if (!ok) {
    const std::string message = png.message;
    png_image_free(&png);
    throw Error("cannot read " + path + ": " + message);
  }
  return array;
}

void WritePng(std::FILE* file, const Array2D& array) {
  const auto [low, high] = std::minmax_element(array.data.begin(), array.data.end());
  // Both iterators are dereferenced, so the array must not be empty.
  const double span = *high - *low;
  std::vector<png_byte> pixels(array.data.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    // With a minimum of 2 and a maximum of 4, the value 3 gives 127.5 and rounds to 128.
    const double grey = span > 0 ? (array.data[i] - *low) / span * 255.0 : 0.0;
    pixels[i] = static_cast<png_byte>(std::lround(std::clamp(grey, 0.0, 255.0)));
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(array.cols);
  png.height = static_cast<png_uint_32>(array.rows);
  png.format = PNG_FORMAT_GRAY;
  if (!png_image_write_to_stdio(&png, file, 0, pixels.data(), 0, nullptr)) {
    throw Error(std::string("cannot write the PNG: ") + png.message);
  }
}

}  // namespace lab
