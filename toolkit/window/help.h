// The help card F1 shows over a window's picture, its lines given by the program (the first is
// its heading). The window draws it and suspends the game while it shows; the game never sees F1,
// nor the key or click that closes the card.
#pragma once

#include <string>
#include <vector>

#include "toolkit/screen.h"

namespace dh {

// Draws the card in the middle of the frame, in the font the program has loaded: the game's
// 5x7 font or, where that is not loaded, the map maker's 8x8 text font.
void draw_help(Framebuffer& frame, const std::vector<std::string>& lines);

}  // namespace dh
