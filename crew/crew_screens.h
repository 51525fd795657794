// The crew panel of the command column and the "crew member data" screen.
#pragma once

namespace dh {

void draw_crew_panel();
void crew_screen();

}  // namespace dh
