// Which sound each event plays: change a sound here, or its file in assets/sounds/.
#include "core/sound_events.h"

namespace dh {

const std::vector<EventSound>& sound_table() {
  using E = SoundEvent;
  static const std::vector<EventSound> table = {
      {E::button, kButtonCue},
      {E::refused, {"refused", "refuse"}},
      {E::purchase, {"purchase", "buy"}},
      {E::sale, {"sale", "sell"}},
      {E::engine, {"engine", "engine"}},
      {E::hyperspace, {"hyperspace", "jump"}},
      {E::docking, {"docking", "dock"}},
      {E::shot, {"shot", "shot"}},
      {E::rock_destroyed, {"rock_destroyed", "rock"}},
      {E::enemy_destroyed, {"enemy_destroyed", "enemy"}},
      {E::pickup_fuel, {"pickup_fuel", "pickup_fuel"}},
      {E::pickup_repair, {"pickup_repair", "pickup_repair"}},
      {E::pickup_shield, {"pickup_shield", "pickup_shield"}},
      {E::pickup_armour, {"pickup_armour", "pickup_armour"}},
      {E::pickup_cash, {"pickup_cash", "pickup_cash"}},
      {E::pickup_ore, {"pickup_ore", "pickup_ore"}},
      {E::hit_shield, {"hit_shield", "hit_shield"}},
      {E::hit_armour, {"hit_armour", "hit_armour"}},
      {E::hit_hull, {"hit_hull", "hit_hull"}},
      {E::scan_complete, {"scan_complete", "scan_done"}},
      {E::low_fuel, {"low_fuel", "warning_fuel"}},
      {E::low_food, {"low_food", "warning_food"}},
      {E::research_done, {"research_done", "research"}},
      {E::payday, {"payday", "payday"}},
      {E::game_over, {"game_over", "game_over"}},
  };
  return table;
}

const SoundCue& sound_cue(SoundEvent event) {
  return sound_table().at(static_cast<std::size_t>(event)).cue;
}

const char* tune_name(Tune tune) {
  switch (tune) {
    case Tune::title:
      return "title";
    case Tune::scan:
      return "scan";
    case Tune::none:
      break;
  }
  return "";
}

void play_sound(SoundEvent event) {
  play_cue(sound_cue(event));
}

void play_tune(Tune tune) {
  play_tune_named(tune_name(tune));
}

}  // namespace dh
