// Placeholder until this screen is built.
#include "sector/navigation.h"

namespace dh {

void navigate_screen() {}

}  // namespace dh
