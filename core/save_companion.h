// What "savegame.txt" does not hold: the running research and the wages paid so far. They are
// kept in a small companion file beside it, which carries a checksum of the save's bytes and is
// applied only to the very save it was written with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/game_state.h"
#include "toolkit/save_files.h"

namespace dh {

// FNV-1a, 64 bits: enough to tell one save's bytes from another's.
std::uint64_t save_checksum(std::string_view bytes);

// The companion's text for a save of `state` whose file holds save_bytes.
std::string save_companion_text(const GameState& state, std::string_view save_bytes);

// Writes the companion through a temporary file, as the save is written; DataError on failure.
void write_save_companion(const GameState& state, std::string_view save_bytes);

// Reads a companion file (a name or a path) as a load does, changing nothing; DataError naming
// the fault when a load would ignore it as damaged.
void check_save_companion(const std::string& file);

// Puts the companion's fields into `loaded` when the companion is there, well formed and
// belongs to save_bytes; otherwise changes nothing. True when it was applied.
bool apply_save_companion(GameState& loaded, std::string_view save_bytes);

}  // namespace dh
