// What the game's screens name for sound, and the one table of which sound each event plays
// (sound_table.cpp). The toolkit plays the cue (toolkit/sound.h).
#pragma once

#include <vector>

#include "toolkit/sound.h"

namespace dh {

enum class SoundEvent {
  button,           // a button pressed
  refused,          // no credits, hold full, out of range, not enough power
  purchase,         // a market or shop sold the player something
  sale,             // the player sold something
  engine,           // a move within the sector
  hyperspace,       // a jump to another sector
  docking,          // arriving at a station, moonbase or planet
  shot,             // a shot fired in the scan
  rock_destroyed,   //
  enemy_destroyed,  //
  pickup_fuel,      // the scan's pickups, one sound a kind
  pickup_repair,
  pickup_shield,
  pickup_armour,
  pickup_cash,
  pickup_ore,
  hit_shield,  // a collision taken on the shield, the armour or the hull
  hit_armour,
  hit_hull,
  scan_complete,  // the scan reached 100 %
  low_fuel,       // the panel warns of a low gauge
  low_food,
  research_done,  // a research's gain applied
  payday,         // the crew paid
  game_over,
};

enum class Tune { none, title, scan };

struct EventSound {
  SoundEvent event;
  SoundCue cue;  // its sound: assets/sounds/<sound>.txt
};

// Every event, in the order of SoundEvent.
const std::vector<EventSound>& sound_table();
const SoundCue& sound_cue(SoundEvent event);
// The tune's score (assets/music/<name>.txt); "" for none.
const char* tune_name(Tune tune);
// The tunes the game plays, none aside.
inline constexpr Tune kTunes[] = {Tune::title, Tune::scan};

void play_sound(SoundEvent event);
// Starts the tune's loop; the tune already playing goes on without a restart.
void play_tune(Tune tune);

}  // namespace dh
