// Placeholder until this screen is built.
#include "shell/game_state.h"

namespace dh {

GameState game;
void set_new_game_values(GameState&) {}
std::string describe_game_state(const GameState&) { return {}; }

}  // namespace dh
