// The game's bitmap font and the map maker's text font: any bytes load, the first 8960 (or
// 2048) become the glyphs and the rest stay zero; every glyph then draws within the screen.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "toolkit/font.h"
#include "toolkit/screen.h"
#include "toolkit/text_screen.h"

namespace {

template <std::size_t N>
void check_glyphs(const std::array<std::uint8_t, N>& glyphs, const std::uint8_t* data,
                  std::size_t size, const char* which) {
  const std::size_t used = std::min(size, N);
  if (!std::equal(data, data + used, glyphs.begin()))
    dh::fuzz::fail(std::string(which) + ": glyphs differ from the file");
  if (std::any_of(glyphs.begin() + used, glyphs.end(), [](std::uint8_t b) { return b != 0; })) {
    dh::fuzz::fail(std::string(which) + ": glyphs past the end of the file are not zero");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dh::fuzz::enter_private_dir();
  dh::fuzz::write_input("System1.FNT", data, size);
  dh::fuzz::write_input("font8x8.bin", data, size);

  dh::bitmap_font.glyphs.fill(0xAA);
  // The file is there, so nothing may refuse it.
  if (!dh::fuzz::refused_or_read([] { dh::load_font("system1.fnt"); })) {
    dh::fuzz::fail("load_font refused a file that exists");
  }
  check_glyphs(dh::bitmap_font.glyphs, data, size, "load_font");

  dh::text_screen.font.glyphs.fill(0xAA);
  if (!dh::fuzz::refused_or_read([] { dh::load_text_font(dh::kTextFontFile); })) {
    dh::fuzz::fail("load_text_font refused a file that exists");
  }
  check_glyphs(dh::text_screen.font.glyphs, data, size, "load_text_font");

  // Every character, partly off each edge of the screen: drawing clips.
  std::string all(256, '\0');
  for (int c = 0; c < 256; ++c) all[c] = static_cast<char>(c);
  dh::draw_text(all, -3, -3, 15);
  dh::draw_text(all, 317, 196, 15);
  dh::draw_text(all.substr(200), 32000, 0, 15);  // x wraps past 16 bits
  dh::text_clear();
  dh::text_locate(25, 35);
  dh::text_print(all, true);
  return 0;
}
