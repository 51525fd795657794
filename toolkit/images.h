// Image files: a 7-byte header and the image, read into a buffer of the size its use sets.
#pragma once

#include <cstddef>
#include <string>

#include "toolkit/screen.h"

namespace dh {

// Each use of an image file has its own buffer; a file whose n exceeds it, or whose image
// would not fit at its place, is refused with a DataError naming the file.
struct ImageUse {
  std::size_t buffer_bytes;
  int x, y;          // where it is put
  int max_w, max_h;  // the largest image that fits there
};

// Reads the 7-byte header and the n data bytes into an empty buffer of the use's size: pixels
// past the n bytes are black, and the image must fit the buffer as well as its place.
ImageBuffer load_image_file(const std::string& file_name, const ImageUse& use);

}  // namespace dh
