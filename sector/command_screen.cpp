// Placeholder until this screen is built.
#include "sector/command_screen.h"

namespace dh {

void command_screen() {}

}  // namespace dh
