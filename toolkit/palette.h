// The default VGA 256-colour palette, exactly as the DAC holds it after a mode set.
#pragma once

#include <array>
#include <cstdint>

namespace dh {

struct Rgb {
  std::uint8_t r, g, b;
};

// 6-bit DAC values, index 0 to 255.
const std::array<Rgb, 256>& vga_palette_6bit();
// The same widened to 8 bits as (v6 * 255 + 31) / 63.
const std::array<Rgb, 256>& vga_palette();

}  // namespace dh
