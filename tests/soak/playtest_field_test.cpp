// The play-tester reads the scan field from the picture: what it sees there and what it does.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/game_images.h"
#include "tests/support/screen_test.h"
#include "toolkit/screen.h"
#include "tools/playtest/playtest_field.h"

namespace dh::playtest {
namespace {

class FieldReading : public test::ScreenTest {
 protected:
  void draw(const char* tile, int x, int y) {
    put_image(x, y, tile_image(tile), PutAction::opaque);
  }
  std::vector<Seen> read() {
    FieldReader reader;
    reader.learn();
    return reader.read();
  }
};

bool has(const std::vector<Seen>& seen, Thing thing, int x, int y) {
  return std::any_of(seen.begin(), seen.end(),
                     [&](const Seen& s) { return s.thing == thing && s.x == x && s.y == y; });
}

TEST_F(FieldReading, TellsOreFromTheRocksThatHurt) {
  draw("rock2_t.img", 100, 40);
  draw("rock_t.img", 150, 60);
  draw("enemy1_t.img", 200, 100);
  draw("pwr_t.img", 120, 120);
  const std::vector<Seen> seen = read();
  EXPECT_TRUE(has(seen, Thing::rock, 100, 40));
  EXPECT_TRUE(has(seen, Thing::pickup, 150, 60));
  EXPECT_TRUE(has(seen, Thing::enemy, 200, 100));
  EXPECT_TRUE(has(seen, Thing::pickup, 120, 120));
  EXPECT_EQ(seen.size(), 4u);
}

// A rock that falls behind a pickup leaves the picture but not the field.
TEST_F(FieldReading, RemembersARockHiddenBehindAPickup) {
  FieldMemory memory;
  memory.update({{Thing::rock, 150, 100}}, 2);
  const std::vector<Seen> field = memory.update({{Thing::pickup, 150, 104}}, 2);
  EXPECT_TRUE(std::any_of(field.begin(), field.end(), [](const Seen& s) {
    return s.thing == Thing::rock && s.remembered && s.x == 150 && s.y == 104;
  }));
}

// Two rocks fall on the ship, one straight above and one beside it, with no ammunition to
// shoot them: flown key by key, two frames a key, the ship is never touched.
TEST(ScanPilot, FliesClearOfFallingRocksItCannotShoot) {
  std::vector<Seen> rocks = {{Thing::rock, 160, 60}, {Thing::rock, 145, 30}};
  int ship_x = 165;
  for (int key = 0; key < 60; ++key) {
    const Move move = choose_move(rocks, {ship_x, 2.0, false, true, {}});
    ASSERT_NE(move, Move::fire);
    if (move == Move::left) ship_x = std::max(90, ship_x - 3);
    if (move == Move::right) ship_x = std::min(225, ship_x + 3);
    for (int frame = 0; frame < 2; ++frame) {
      for (Seen& rock : rocks) {
        rock.y += 2;
        // The game's collision test against the ship at y 155.
        EXPECT_FALSE(rock.x + 10 >= ship_x && rock.x <= ship_x + 10 && rock.y + 12 >= 155 &&
                     rock.y <= 167)
            << "key " << key << ": ship at " << ship_x << ", rock at " << rock.x << "," << rock.y;
      }
    }
  }
}

TEST(ScanPilot, FiresOnceAtARockAbove) {
  const Cockpit cockpit{165, 2.0, true, true, {}};
  EXPECT_EQ(choose_move({{Thing::rock, 160, 40}}, cockpit), Move::fire);
  // A shot already on its way to that rock: no second one.
  const Cockpit fired{165, 2.0, true, true, {{172, 120}}};
  EXPECT_NE(choose_move({{Thing::rock, 160, 40}}, fired), Move::fire);
  // Nor at one the ship no longer sees.
  EXPECT_NE(choose_move({{Thing::rock, 160, 40, true}}, cockpit), Move::fire);
}

}  // namespace
}  // namespace dh::playtest
