// Sound beside the game: the screens name what happened, the platform decides what is heard.
// A call never waits and changes nothing the game reads, so rules, recordings and replays are
// the same with sound or without. Which sound each event plays is one table (sound_table.cpp).
#pragma once

#include <string>
#include <vector>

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

struct SoundCue {
  SoundEvent event;
  const char* event_name;  // as the runner's sound log writes it
  const char* sound;       // the sound file it plays: assets/sounds/<sound>.txt
};

// Every event, in the order of SoundEvent.
const std::vector<SoundCue>& sound_table();
const SoundCue& sound_cue(SoundEvent event);
// The tune's score (assets/music/<name>.txt); "" for none.
const char* tune_name(Tune tune);

// What plays the sounds: the window's mixer, the page's Web Audio, the runner's log.
class SoundOutput {
 public:
  virtual ~SoundOutput() = default;
  virtual void start_sound(const SoundCue& cue) = 0;
  virtual void start_tune(Tune tune) = 0;
};

// nullptr: silence. The tune in force is forgotten.
void install_sound_output(SoundOutput* output);

void play_sound(SoundEvent event);
// Starts the tune's loop; the tune already playing goes on without a restart.
void play_tune(Tune tune);

}  // namespace dh
