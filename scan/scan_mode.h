// The action sequence at rocks and at the boss.
#pragma once

#include <cstdint>

namespace dh {

void scan_mode(std::int16_t rock_count, std::int16_t enemy_count, std::int16_t enemy_level);

}  // namespace dh
