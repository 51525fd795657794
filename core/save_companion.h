// What "savegame.txt" does not hold: the running research and the wages paid so far. They are
// kept in a small companion file beside it, written before the save. It holds a part for the
// save it is written with and one for the save that save replaces, each named by a checksum of
// that save's bytes, so whichever of the two a kill leaves on disk finds its own part; a part is
// applied only to the very save it belongs to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/game_state.h"
#include "core/save_files.h"

namespace dh {

// More than any save the game writes; the readers refuse a larger file anyway.
inline constexpr std::size_t kSaveBytesLimit = 1 << 20;

// FNV-1a, 64 bits: enough to tell one save's bytes from another's.
std::uint64_t save_checksum(std::string_view bytes);

// The companion's text for a save of `state` whose file holds save_bytes; it carries on the part
// that the companion on disk holds for the save on disk, if any.
std::string save_companion_text(const GameState& state, std::string_view save_bytes);

// Writes the companion through a temporary file, as the save is written; DataError on failure.
// The save is written after it, and only when it succeeded.
void write_save_companion(const GameState& state, std::string_view save_bytes);

// Reads a companion file (a name or a path) as a load does, changing nothing; DataError naming
// the fault when a load would ignore it as damaged.
void check_save_companion(const std::string& file);

// Puts the companion's fields into `loaded` when the companion is there, well formed and
// holds a part for save_bytes; otherwise changes nothing. True when it was applied.
bool apply_save_companion(GameState& loaded, std::string_view save_bytes);

}  // namespace dh
