// Pieces of the screen layout that every game screen shares.
#pragma once

#include <cstdint>
#include <string>

#include "toolkit/buttons.h"

namespace dh {

// Fills (75, 10)-(253, 190) with colour 0 and outlines it in colour 22.
void clear_centre_column();

// The message line under the sector grid: a box at x 89, y 176, width 148.
void show_message(const std::string& text, std::int16_t box_colour = 0,
                  std::int16_t text_colour = 15);

// A market's line of the player's credits (game.credits), at the bottom left beside the coin.
Button credits_line();

// The way back from a screen in the centre column, at its bottom right: "exit lab".
Button exit_button(const std::string& label);

}  // namespace dh
