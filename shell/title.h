// The game's entry: start-up, then the title pass until the program ends.
#pragma once

namespace dh {

void start_up();    // tile names, screen mode, map_file, tiles, font, item table
void title_pass();  // one pass: credits, logo, buttons, poll until a choice returns
void run_game();    // start_up, then title passes until ProgramEnd

}  // namespace dh
