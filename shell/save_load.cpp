// Placeholder until this screen is built.
#include "shell/save_load.h"

namespace dh {

void save_game() {}
bool load_game() { return false; }

}  // namespace dh
