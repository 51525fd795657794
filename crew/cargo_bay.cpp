// Placeholder until this screen is built.
#include "crew/cargo_bay.h"

namespace dh {

void cargo_bay_screen() {}

}  // namespace dh
