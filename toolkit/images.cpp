#include "toolkit/images.h"

#include <algorithm>

#include "toolkit/files.h"
#include "toolkit/platform.h"

namespace dh {

namespace {

constexpr std::size_t kHeaderBytes = 7;

// Low byte first: 0x10 followed by 0x03 is 0x0310, or 784. The caller makes sure both bytes exist.
std::uint16_t word_at(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

}  // namespace

ImageBuffer load_image_file(const std::string& file_name, const ImageUse& use) {
  // n is a 16-bit word, so the header and 0xFFFF bytes are the most a file can need.
  const std::vector<std::uint8_t> file = read_file_bytes(file_name, kHeaderBytes + 0xFFFF);
  if (file.size() < kHeaderBytes) throw DataError(file_name + ": image header is incomplete");
  const std::size_t n = word_at(file, 5);
  // Must come before the copy below, which writes n bytes into a buffer of this size.
  if (n > use.buffer_bytes) {
    throw DataError(file_name + ": " + std::to_string(n) + " data bytes exceed its buffer of " +
                    std::to_string(use.buffer_bytes));
  }
  if (file.size() < kHeaderBytes + n) throw DataError(file_name + ": image data is incomplete");
  // The n bytes go to the start of an empty buffer of the use's size, so pixels beyond them
  // are black; the image must fit the buffer.
  ImageBuffer image;
  image.bytes.assign(use.buffer_bytes, 0);
  std::copy(file.begin() + kHeaderBytes, file.begin() + kHeaderBytes + n, image.bytes.begin());
  const std::size_t pixels =
      static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height());
  // Four bytes precede the pixels, so the 788 bytes of kTileUse hold 784 pixels, such as 28x28.
  if (4 + pixels > use.buffer_bytes) {
    throw DataError(file_name + ": image of " + std::to_string(image.width()) + "x" +
                    std::to_string(image.height()) + " exceeds its buffer of " +
                    std::to_string(use.buffer_bytes) + " bytes");
  }
  // Drops the unused rest of the buffer, leaving the four bytes and the pixels.
  image.bytes.resize(4 + pixels);
  if (image.width() > use.max_w || image.height() > use.max_h || !image_fits(use.x, use.y, image)) {
    throw DataError(file_name + ": image of " + std::to_string(image.width()) + "x" +
                    std::to_string(image.height()) + " does not fit its place on the screen");
  }
  return image;
}

}  // namespace dh
