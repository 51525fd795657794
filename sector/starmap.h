// The starmap panel and hyperspace jumps between the 5x5 sectors.
#pragma once

#include <cstdint>

namespace dh {

inline constexpr std::int16_t kStarmapPreview = 0;
inline constexpr std::int16_t kStarmapJump = 1;

void starmap_screen(std::int16_t mode);
void hyperspace_effect();  // ">> Entering Hyperspace." for one second

}  // namespace dh
