/*
 * Returns the build's version string whole, or with a "v" and cut before its second dot.
 */
#include "toolkit/version.h"

#ifndef DH_VERSION
#define DH_VERSION "0.0.0"
#endif

namespace dh {

std::string program_version() {
  return DH_VERSION;
}

std::string title_version() {
  const std::string full = DH_VERSION;
  // "0.1.0" has its second dot at index 3, giving "v0.1"; with fewer dots the whole string stays.
  const std::size_t minor_end = full.find('.', full.find('.') + 1);
  return "v" + full.substr(0, minor_end);
}

}  // namespace dh
