#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/game_images.h"
#include "core/game_state.h"
#include "scan/scan_mode.h"
#include "scan/scan_rules.h"
#include "tests/support/sound_recorder.h"
#include "tests/support/stub_backend.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"

namespace dh {
namespace {

struct StopScan {};

// Keys by pass number; the scan reads exactly one key a pass, so polls count passes.
class PassCounter : public test::StubBackend {
 public:
  std::map<long, std::string> keys_at;
  long stop_after = 0;
  long polls = 0;
  std::function<void(long)> watch;  // called at every poll, before its key

  void poll_keys() override {
    if (++polls > stop_after) throw StopScan{};
    if (watch) watch(polls);
    if (auto it = keys_at.find(polls); it != keys_at.end()) key_queue().push(it->second);
  }
  void wait_seconds(int n) override { clock += n; }
};

class ScanMode : public ::testing::Test {
 protected:
  void SetUp() override {
    test::reset_globals();
    fill_tile_file_names();
    // Each tile a plain square of its own colour, so the ship (tile 7) is colour 7.
    for (int i = 0; i < kTileCount; ++i) {
      tiles.images[i] = make_image(15, 15, std::vector<std::uint8_t>(225, i + 1));
    }
    test::write_file("back_t.img", test::image_file(179, 10, 99));  // the background band
    set_new_game_values(game);
    backend.polls = 0;
    install_backend(&backend);
  }
  void TearDown() override { install_backend(nullptr); }

  // Runs a scan for at most the given passes; true when it ended on its own.
  bool run(long passes, std::int16_t rocks = 0, std::int16_t enemies = 0) {
    backend.stop_after = passes;
    try {
      scan_mode(rocks, enemies, 1);
    } catch (const StopScan&) {
      return false;
    }
    return true;
  }

  test::TempWorkDir dir;
  PassCounter backend;
};

bool message_line_drawn() {
  return get_pixel(89, 177) == 26;
}  // the box's bevel

TEST_F(ScanMode, FirstFrameComesAfterDelayPlusOnePasses) {
  game.scan_delay = 2000;
  EXPECT_FALSE(run(2000));
  EXPECT_FALSE(message_line_drawn());
  EXPECT_EQ(get_pixel(89, 177), 99);  // still the background band
  SetUp();
  EXPECT_FALSE(run(2001));
  EXPECT_TRUE(message_line_drawn());
}

TEST_F(ScanMode, NegativeDelayRunsAFrameEveryPassAndTheScanEndsPast100Percent) {
  game.scan_delay = -1;
  EXPECT_FALSE(run(2010));  // frame 2010 rounds to 100 %: the scan goes on
  SetUp();
  game.scan_delay = -1;
  EXPECT_TRUE(run(5000));
  EXPECT_EQ(backend.polls, 2011);  // 2011 / 20 = 100.55 rounds to 101 and ends it
  EXPECT_EQ(game.scan_delay, -1);
}

TEST_F(ScanMode, ArrowsStopAtTheFieldEdgesWithoutChangingTheDelay) {
  game.scan_delay = 2000;
  backend.keys_at[1] = kKeyDown;                                     // already at the bottom, y 155
  for (int i = 0; i < 36; ++i) backend.keys_at[2 + i] = kKeyUp;      // 35 steps reach y 50
  for (int i = 0; i < 21; ++i) backend.keys_at[40 + i] = kKeyRight;  // 20 steps reach x 225
  EXPECT_FALSE(run(100));
  EXPECT_EQ(game.scan_delay, 2000 - 18 * 35);
  EXPECT_EQ(get_pixel(225, 50), 7);
  EXPECT_EQ(get_pixel(239, 64), 7);
  EXPECT_EQ(get_pixel(224, 50), 0);
  EXPECT_EQ(get_pixel(165, 155), 0);  // the start position was erased
}

// Holding up speeds the scan up only to the floor; holding down never wraps the delay into a
// fast scan. (The ship starts at the bottom edge, where down does nothing: ups come first.)
TEST_F(ScanMode, TheDelayStaysWithinItsBounds) {
  const std::string& up = kKeyUp;
  const std::string& down = kKeyDown;
  const struct {
    std::int16_t start;
    std::vector<std::string> keys;
    std::int16_t end;
  } cases[] = {
      {kScanDelayFloor + 20, {up}, kScanDelayFloor + 2},
      {kScanDelayFloor + 20, {up, up}, kScanDelayFloor},
      {kScanDelayFloor + 20, std::vector<std::string>(30, up), kScanDelayFloor},
      {kScanDelayCeiling - 10, {up, down}, kScanDelayCeiling - 3},
      {kScanDelayCeiling - 10, {up, up, down, down}, kScanDelayCeiling},
  };
  for (const auto& c : cases) {
    SetUp();
    backend.keys_at.clear();
    game.scan_delay = c.start;
    for (std::size_t i = 0; i < c.keys.size(); ++i) backend.keys_at[1 + i] = c.keys[i];
    EXPECT_FALSE(run(1 + c.keys.size()));
    EXPECT_EQ(game.scan_delay, c.end) << c.start << ", " << c.keys.size() << " keys";
  }
}

TEST_F(ScanMode, SpaceFiresWhileThereIsAmmunitionOtherwiseWaitsASecond) {
  game.ammo = 2;
  backend.keys_at = {{1, " "}, {2, " "}, {3, " "}};
  EXPECT_FALSE(run(10));
  EXPECT_EQ(game.ammo, 0);
  EXPECT_EQ(backend.clock, 43201);  // "out of ammo." and its one-second pause
  EXPECT_TRUE(message_line_drawn());
}

TEST_F(ScanMode, TheScanPlaysItsLoopShotsAndRefusalAndItsEnd) {
  const test::SoundRecorder sounds;
  game.ammo = 1;
  game.scan_delay = -1;
  backend.keys_at = {{1, " "}, {2, " "}};
  EXPECT_TRUE(run(5000));
  const std::vector<std::string> heard{"tune scan", "shot", "refused", "scan_complete",
                                       "tune none"};
  EXPECT_EQ(sounds.heard, heard);
  // Left early, the scan is not complete, but its loop ends all the same.
  SetUp();
  const test::SoundRecorder left;
  backend.keys_at = {{5, kKeyEscape}};
  EXPECT_TRUE(run(100));
  EXPECT_EQ(left.heard, (std::vector<std::string>{"tune scan", "tune none"}));
}

TEST_F(ScanMode, EscapeEndsTheScan) {
  backend.keys_at[5] = kKeyEscape;
  EXPECT_TRUE(run(100));
  EXPECT_EQ(backend.polls, 5);
}

TEST_F(ScanMode, RocksFallOnlyInsideTheFieldAndTheGameGoesOn) {
  game.scan_delay = -1;
  game.shield = 30000;  // collisions take shield only, so the game cannot end here
  EXPECT_TRUE(run(3000, 20, 11));
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const int c = get_pixel(x, y);
      const bool in_field = x >= 90 && x <= 239 && y >= 25 && y <= 174;
      if (c == 8 || c == 10) {  // a large rock or an enemy
        EXPECT_TRUE(in_field) << x << "," << y;
      }
    }
  }
}

// The fill colour of the message line's box.
int message_box_colour() {
  return get_pixel(90, 180);
}

int tile_colour(const std::string& file) {
  for (int i = 0; i < kTileCount; ++i) {
    if (tile_file_names[i] == file) return i + 1;
  }
  return -1;
}

// A collision's message stays about a second while the frames go on, then the progress returns.
TEST_F(ScanMode, AnEventsMessageStaysAboutASecond) {
  game.scan_delay = 400;  // a scan of some seven seconds
  game.shield = 30000;
  std::vector<long> hits;  // the polls at which a collision took shield
  std::vector<int> box;    // the message box's colour at each poll, from poll 1
  std::int16_t shield = game.shield;
  backend.watch = [&](long) {
    if (game.shield != shield) hits.push_back(static_cast<long>(box.size()));
    shield = game.shield;
    box.push_back(message_box_colour());
  };
  for (int i = 0; i < 30; ++i) backend.keys_at[1 + i] = kKeyLeft;  // aside: fewer collisions
  EXPECT_TRUE(run(10000000, 1));
  ASSERT_FALSE(hits.empty());
  const long second = 120000;
  for (long hit : hits) {
    for (long p = hit; p < hit + second * 9 / 10 && p < static_cast<long>(box.size()); ++p) {
      ASSERT_EQ(box[p], 4) << "the collision at poll " << hit << " was gone by poll " << p;
    }
  }
  // Somewhere a second and a bit after a collision with no other one, progress is back.
  bool back = false;
  for (std::size_t i = 0; i < hits.size() && !back; ++i) {
    const long quiet_until = i + 1 < hits.size() ? hits[i + 1] : static_cast<long>(box.size());
    const long after = hits[i] + second * 11 / 10;
    back = after < quiet_until && box[after] == 0;
  }
  EXPECT_TRUE(back);
}

// Ore that finds the hold full says so in its own colours; with room it is collected.
TEST_F(ScanMode, OrePickedUpWithTheHoldFullSaysSo) {
  const struct {
    std::int16_t rock;
    int shown, never_shown;
  } cases[] = {{50, 6, 2}, {0, 2, 6}};
  for (const auto& c : cases) {
    SetUp();
    game.scan_delay = -1;
    game.shield = 30000;
    game.ammo = 30000;
    game.rock = c.rock;
    for (long p = 1; p < 2000; p += 8) backend.keys_at[p] = " ";
    std::set<int> seen;
    backend.watch = [&](long) { seen.insert(message_box_colour()); };
    EXPECT_TRUE(run(1000000, 20));
    EXPECT_TRUE(seen.contains(c.shown)) << "rock " << c.rock;
    EXPECT_FALSE(seen.contains(c.never_shown)) << "rock " << c.rock;
    if (c.rock == 50) {
      EXPECT_EQ(game.rock, 50);
    }
  }
}

int pixels_of_colour_in_field(int colour) {
  int n = 0;
  for (int y = 25; y <= 174; ++y) {
    for (int x = 90; x <= 239; ++x) n += get_pixel(x, y) == colour;
  }
  return n;
}

// An explosion is cleared some frames after its hit, and once nothing is hit any more the field
// keeps no pickup either: nothing stays drawn behind what has ended.
TEST_F(ScanMode, EndedExplosionsAndPickupsLeaveNoGhosts) {
  game.scan_delay = -1;  // a frame every pass
  game.shield = 30000;
  game.ammo = 30000;
  // Shots across the field until pass 1500; each lives about 130 frames, and so does a pickup.
  for (long p = 1; p < 1500; p += 8) backend.keys_at[p] = " ";
  const int explosion = tile_colour("expl_t.img");
  long last_hit = -1000, hits = 0, ghost_at = 0;
  std::int16_t score = game.score;
  backend.watch = [&](long poll) {
    if (game.score - score >= 5) {  // an enemy (a pickup alone scores 2)
      last_hit = poll;
      ++hits;
    }
    score = game.score;
    if (ghost_at == 0 && poll - last_hit > 20 && pixels_of_colour_in_field(explosion) > 0) {
      ghost_at = poll;
    }
  };
  EXPECT_FALSE(run(1800, 0, 2));
  EXPECT_GE(hits, 3);
  EXPECT_EQ(ghost_at, 0) << "an explosion still drawn 20 frames after the last hit";
  // No hit can come after pass 1650 (a parked shot never hits an enemy).
  for (const char* tile :
       {"rock_t.img", "pwr_t.img", "heal_t.img", "shd_t.img", "arm_t.img", "cre_t.img"}) {
    EXPECT_EQ(pixels_of_colour_in_field(tile_colour(tile)), 0) << tile;
  }
}

TEST(ScanRules, ShotHitsAndOverlaps) {
  struct Case {
    ScanPoint shot, object;
    bool rock, enemy;
  };
  const Case cases[] = {
      {{100, 30}, {100, 30}, true, false},  // level with the top: too high for an enemy
      {{113, 43}, {100, 30}, true, true},  {{114, 35}, {100, 30}, false, false},
      {{100, 25}, {87, 25}, true, false},  // a parked shot hits a rock placed at y 25
      {{100, 25}, {86, 25}, false, false}, {{105, 35}, {100, 30}, true, true},
      {{105, 34}, {100, 30}, true, false}, {{105, 44}, {100, 30}, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shot_hits_rock(c.shot, c.object), c.rock) << c.shot.x << "," << c.shot.y;
    EXPECT_EQ(shot_hits_enemy(c.shot, c.object), c.enemy) << c.shot.x << "," << c.shot.y;
  }
  EXPECT_TRUE(overlaps_ship({155, 143}, {165, 155}));
  EXPECT_FALSE(overlaps_ship({154, 143}, {165, 155}));
  EXPECT_TRUE(overlaps_ship({175, 167}, {165, 155}));
  EXPECT_FALSE(overlaps_ship({175, 168}, {165, 155}));
}

TEST(ScanRules, CollisionTakesShieldThenArmourThenHull) {
  struct Case {
    std::int16_t shield, armor, hp, shield_after, armor_after, hp_after;
  };
  const Case cases[] = {{1, 5, 50, 0, 4, 50},
                        {2, 5, 50, 1, 5, 50},
                        {0, 1, 50, 0, 0, 49},
                        {0, 0, 1, 0, 0, 0},
                        {0, 0, 0, 0, 0, -1}};
  for (const auto& c : cases) {
    GameState state;
    state.shield = c.shield;
    state.armor = c.armor;
    state.hp = c.hp;
    take_collision_damage(state);
    EXPECT_EQ(state.shield, c.shield_after);
    EXPECT_EQ(state.armor, c.armor_after);
    EXPECT_EQ(state.hp, c.hp_after);
  }
}

TEST(ScanRules, PickupsAddBelowTheirCapacity) {
  struct Case {
    const char* kind;
    std::int16_t amount;
    std::int16_t GameState::*field;
    std::int16_t before, after;
  };
  const Case cases[] = {
      {"fuel", 5, &GameState::fuel, 40, 45},
      {"fuel", 10, &GameState::fuel, 40, 40},
      {"heal", 3, &GameState::hp, 10, 13},
      {"armor", 2, &GameState::armor, 17, 19},
      {"armor", 3, &GameState::armor, 17, 17},
      {"sheild", 1, &GameState::shield, 23, 24},
      {"cash", 11, &GameState::credits, 32000, 32011},
      {"rock", 4, &GameState::rock, 40, 45},  // crew 2 + ship technology 3, not the amount
      {"rock", 10, &GameState::rock, 40, 40},
  };
  for (const auto& c : cases) {
    GameState state;
    set_new_game_values(state);
    state.crew = 2;
    state.research[kShipTech].level = 3;
    state.*c.field = c.before;
    apply_pickup(state, c.kind, c.amount);
    EXPECT_EQ(state.*c.field, c.after) << c.kind << " " << c.amount;
  }
}

}  // namespace
}  // namespace dh
