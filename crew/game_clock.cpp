// Placeholder until this screen is built.
#include "crew/game_clock.h"

namespace dh {

void game_tick() {}

}  // namespace dh
