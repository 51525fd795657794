// The program's globals as a fresh start has them, for running a program again in one process.
#pragma once

namespace dh {

// Every global back to its program-start value: screen, registry, font, text screen, tiles and
// their file names, game state, item table, sector map, key queue and random sequence; the
// quiet backend installed.
void reset_program_state();

}  // namespace dh
