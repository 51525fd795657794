// The map maker's name builder: typed coordinates give "" or a plain file name of the working
// directory, never a path.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/fuzz_support.h"
#include "mapmaker/mapmaker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  // At most 64 characters go to x and whatever is left to y, so either can be empty.
  const std::string x = provider.ConsumeRandomLengthString(64);
  const std::string y = provider.ConsumeRemainingBytesAsString();
  const std::string name = dh::map_file_name(x, y);
  if (name.empty()) return 0;
  for (const char c : name) {
    // As a signed char, a byte of 128 or more would be negative and be taken for a control
    // character.
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) dh::fuzz::fail("a control character in " + name);
    if (c == '/' || c == '\\') dh::fuzz::fail("a path separator in " + name);
  }
  if (name.find("..") != std::string::npos) dh::fuzz::fail("\"..\" in " + name);
  // The shortest name is 9 characters: "dh", one for x, "_", one for y and ".map".
  if (name.rfind("dh", 0) != 0 || name.size() < 9 || name.substr(name.size() - 4) != ".map") {
    dh::fuzz::fail("not a dh..._....map name: " + name);
  }
  // The library's own path parsing must agree that no directory part is left.
  if (std::filesystem::path(name).filename().string() != name) {
    dh::fuzz::fail("not a plain file name: " + name);
  }
  return 0;
}
