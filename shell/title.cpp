// Placeholder until this screen is built.
#include "shell/title.h"

namespace dh {

void start_up() {}
void title_pass() {}
void run_game() {}

}  // namespace dh
