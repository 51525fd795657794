// Placeholder until this screen is built.
#include "sector/starmap.h"

namespace dh {

void starmap_screen(std::int16_t) {}
void hyperspace_effect() {}

}  // namespace dh
