// The rules of the scan mode that decide hits, damage and pickups, apart from the drawing.
#pragma once

#include <cstdint>
#include <string>

#include "core/game_state.h"

namespace dh {

struct ScanPoint {
  std::int16_t x = 0;
  std::int16_t y = 0;
};

// A shot at (x, y) inside a rock's 14x14 box; an enemy is hit 5 rows lower.
bool shot_hits_rock(ScanPoint shot, ScanPoint rock);
bool shot_hits_enemy(ScanPoint shot, ScanPoint enemy);
// A rock, enemy or pickup at o overlapping the ship at s.
bool overlaps_ship(ScanPoint o, ScanPoint s);

// Shield first, then armour, then hull; each test sees the values the one before left.
void take_collision_damage(GameState& state);

// The effect of collecting a pickup of the kind with the random amount a.
void apply_pickup(GameState& state, const std::string& kind, std::int16_t amount);

}  // namespace dh
