// Placeholder until this screen is built.
#include "scan/game_over.h"
#include "toolkit/platform.h"

namespace dh {

void game_over_screen() { end_program(); }

}  // namespace dh
