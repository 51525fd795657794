// The "crew member data" screen.
#pragma once

namespace dh {

void crew_screen();

}  // namespace dh
