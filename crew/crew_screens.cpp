// Placeholder until this screen is built.
#include "crew/crew_screens.h"

namespace dh {

void draw_crew_panel() {}
void crew_screen() {}

}  // namespace dh
