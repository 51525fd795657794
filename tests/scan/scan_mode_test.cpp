#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "scan/scan_mode.h"
#include "scan/scan_rules.h"
#include "tests/support/sound_recorder.h"
#include "tests/support/stub_backend.h"
#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "toolkit/images.h"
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

  void poll_keys() override {
    if (++polls > stop_after) throw StopScan{};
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
