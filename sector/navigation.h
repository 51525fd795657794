// Moving the ship within the sector, and docking.
#pragma once

namespace dh {

void navigate_screen();

}  // namespace dh
