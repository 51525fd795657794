// The "cargo bay inventory" screen.
#pragma once

namespace dh {

void cargo_bay_screen();

}  // namespace dh
