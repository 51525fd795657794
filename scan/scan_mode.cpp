#include "scan/scan_mode.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_clock.h"
#include "core/game_images.h"
#include "core/game_state.h"
#include "core/layout.h"
#include "core/sound_events.h"
#include "core/status_panel.h"
#include "scan/scan_rules.h"
#include "toolkit/buttons.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"
#include "toolkit/virtual_clock.h"

namespace dh {

namespace {

constexpr int kShotSlots = 20;
constexpr int kFrameDivisor = 20;
constexpr std::int16_t kParkedY = 25;
// A pickup's or a hit's message stays on the message line for about a second of passes (the scan
// reads a key every pass) before the progress takes the line back.
constexpr long kMessagePasses = kPollsPerSecond;
// An explosion stays drawn for a few frames, then its box is cleared.
constexpr int kExplosionFrames = 12;

using Point = ScanPoint;

struct Pickup {
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::string kind;
};

// Everything one scan keeps; created on entry and dropped on return. Arrays are numbered
// from 1 like the game's own tables, entry 0 unused.
struct Scan {
  std::int16_t enemy_level = 0;
  std::int16_t enemy_score = 0;
  Point ship{165, 155};
  std::int16_t pass_counter = 0;
  std::int16_t frame_counter = 0;
  std::int16_t next_shot = 0;
  std::vector<Point> stars, rocks, enemies;
  Point shots[kShotSlots + 1];
  Pickup pickups[kShotSlots + 1];
  long message_passes = 0;  // passes the last event's message has still to stay
  struct Explosion {
    Point at;
    int frames_left;
  };
  std::vector<Explosion> explosions;
  // Borrowed from tile_image, not owned. scan_mode sets the pointers before set_up, which already
  // draws the ship through this one.
  const ImageBuffer* ship_image = nullptr;
  const ImageBuffer* rock_image = nullptr;
  const ImageBuffer* enemy_image = nullptr;
  const ImageBuffer* explosion_image = nullptr;
};

// The first argument is a width, not an upper limit: a unit value of 0.5 with random_in(130, 90)
// gives 0.5 * 130 + 90 = 155.
std::int16_t random_in(double span, double base) {
  return round16(random_unit() * span + base);
}

// A falling object's new place at the top of the field.
void respawn(Point& object) {
  object.x = random_in(130, 90);
  object.y = kParkedY;
}

void draw_ship(const Scan& scan) {
  put_image(scan.ship.x, scan.ship.y, *scan.ship_image, PutAction::opaque);
}

// An event's message, kept on the line while the frames go on.
void hold_message(Scan& scan, const std::string& text, std::int16_t box, std::int16_t colour) {
  show_message(text, box, colour);
  scan.message_passes = kMessagePasses;
}

// Clears a 15x15 object's box (and the strip above it that moving objects leave), kept inside
// the field so the white frame stays.
void erase_box(std::int16_t x, int top, std::int16_t y) {
  fill_box(x, std::max(top, 25), x + 15, std::min(y + 15, 174), 0);
}

// A new pickup in the slot: one still falling there is erased first, or its picture would stay.
void drop_pickup(Scan& scan, int slot, const Pickup& pickup) {
  const Pickup& old = scan.pickups[slot];
  if (old.y > kParkedY) erase_box(old.x, old.y - 3, old.y);
  scan.pickups[slot] = pickup;
}

void set_up(Scan& scan, std::int16_t rock_count, std::int16_t enemy_count) {
  const std::int16_t star_count = random_in(500, 100);
  scan.stars.assign(star_count + 1, Point{});
  scan.rocks.assign(rock_count > 0 ? rock_count + 1 : 1, Point{});
  scan.enemies.assign(enemy_count > 0 ? enemy_count + 1 : 1, Point{});
  reseed_random(clock_seconds());
  for (std::size_t i = 1; i < scan.stars.size(); ++i) {
    scan.stars[i].x = random_in(149, 90);
    scan.stars[i].y = random_in(150, 25);
  }
  for (std::size_t i = 1; i < scan.rocks.size(); ++i) {
    scan.rocks[i].x = random_in(130, 90);
    scan.rocks[i].y = random_in(130, 25);
  }
  for (std::size_t i = 1; i < scan.enemies.size(); ++i) {
    scan.enemies[i].x = random_in(130, 90);
    scan.enemies[i].y = random_in(130, 25);
  }
  clear_centre_column();
  draw_background();
  draw_button({.x = 75, .y = 10, .width = 174, .label = "ship scan mode", .style = 23});
  draw_box(89, 24, 240, 175, 15);
  fill_box(90, 25, 239, 174, 0);
  draw_ship(scan);
}

void move_stars(Scan& scan) {
  for (std::size_t i = 1; i < scan.stars.size(); ++i) {
    Point& star = scan.stars[i];
    const std::int16_t colour = random_in(9, 21);
    star.y = wrap16(star.y + 1);
    // Stars are drawn down to row 174. At 175, the frame's row, neither branch runs; at 176 the
    // whole of row 174 is blacked, which removes the star's last pixel.
    if (star.y > 175) {
      draw_line(90, 174, 239, 174, 0);
      star.x = random_in(149, 90);
      star.y = 26;
    } else if (star.y < 175) {
      set_pixel(star.x, star.y, colour);
      set_pixel(star.x, star.y - 1, 0);
    }
  }
}

const char* pickup_kind(std::int16_t k) {
  static const char* const kinds[] = {"fuel", "heal", "sheild", "armor", "cash", "rock"};
  // A k outside 1 to 6 gives "fuel", which keeps the index inside the table. The words must match
  // those in pickup_image and apply_pickup letter for letter.
  return kinds[(k < 1 || k > 6) ? 0 : k - 1];
}

void hit_rocks(Scan& scan, int slot) {
  Point& shot = scan.shots[slot];
  for (std::size_t i = 1; i < scan.rocks.size(); ++i) {
    Point& rock = scan.rocks[i];
    if (shot_hits_rock(shot, rock)) {
      shot.y = kParkedY;
      fill_box(rock.x, rock.y, rock.x + 15, rock.y + 15, 0);
      drop_pickup(scan, slot, {rock.x, rock.y, "rock"});
      play_sound(SoundEvent::rock_destroyed);
      respawn(rock);
      game.score = wrap16(game.score + 1);
      show_status_or_end_game();
    }
  }
}

void hit_enemies(Scan& scan, int slot, std::int16_t roll) {
  Point& shot = scan.shots[slot];
  for (std::size_t i = 1; i < scan.enemies.size(); ++i) {
    Point& enemy = scan.enemies[i];
    if (shot_hits_enemy(shot, enemy)) {
      put_image(enemy.x, enemy.y, *scan.explosion_image, PutAction::opaque);
      play_sound(SoundEvent::enemy_destroyed);
      scan.explosions.push_back({enemy, kExplosionFrames});
      shot.y = kParkedY;
      if (roll < 5 * scan.enemy_level) {
        drop_pickup(scan, slot, {enemy.x, enemy.y, pickup_kind(random_in(5, 1))});
      }
      respawn(enemy);
      game.score = wrap16(game.score + scan.enemy_score);
      show_status_or_end_game();
    }
  }
}

void move_shots(Scan& scan) {
  for (int slot = 1; slot <= kShotSlots; ++slot) {
    Point& shot = scan.shots[slot];
    shot.y = wrap16(shot.y - 1);
    if (shot.y <= kParkedY) {
      shot.y = kParkedY;
      set_pixel(shot.x, 26, 0);
    } else {
      set_pixel(shot.x, shot.y, 14);
      set_pixel(shot.x, shot.y + 1, 0);
    }
    // Rocks come first, and a hit parks the shot at row 25. The enemy test then compares 25 - 5 =
    // 20 with enemy rows of 25 or more and fails, so one shot does not count twice.
    hit_rocks(scan, slot);
    const std::int16_t roll = random_in(100, 1);
    hit_enemies(scan, slot, roll);
  }
}

// Before anything moves, so what falls through the box is drawn again in the same frame.
void clear_ended_explosions(Scan& scan) {
  for (Scan::Explosion& explosion : scan.explosions) {
    if (--explosion.frames_left == 0) erase_box(explosion.at.x, explosion.at.y, explosion.at.y);
  }
  std::erase_if(scan.explosions, [](const Scan::Explosion& e) { return e.frames_left <= 0; });
}

void collision_damage(Scan& scan) {
  hold_message(scan, "  >>> collision damage <<<", 4, 14);
  const std::int16_t hp = game.hp;
  const std::int16_t armor = game.armor;
  take_collision_damage(game);
  // The deepest layer the collision reached is the one heard.
  play_sound(game.hp != hp         ? SoundEvent::hit_hull
             : game.armor != armor ? SoundEvent::hit_armour
                                   : SoundEvent::hit_shield);
  show_status_or_end_game();
}

// Rocks fall by 2 and erase from one row above their new place; enemies fall by 3 and erase
// from three rows above.
void move_fallers(Scan& scan, std::vector<Point>& objects, int step, int erase,
                  const ImageBuffer& image) {
  for (std::size_t i = 1; i < objects.size(); ++i) {
    Point& object = objects[i];
    object.y = wrap16(object.y + step);
    if (object.y > 155) {
      fill_box(object.x, object.y - erase, object.x + 15, object.y + 15, 0);
      respawn(object);
    }
    if (object.y > kParkedY) {
      fill_box(object.x, object.y - erase, object.x + 15, object.y + 1, 0);
      put_image(object.x, object.y, image, PutAction::opaque);
    }
    if (overlaps_ship(object, scan.ship)) collision_damage(scan);
  }
}

SoundEvent pickup_sound(const std::string& kind) {
  if (kind == "fuel") return SoundEvent::pickup_fuel;
  if (kind == "heal") return SoundEvent::pickup_repair;
  if (kind == "cash") return SoundEvent::pickup_cash;
  if (kind == "armor") return SoundEvent::pickup_armour;
  if (kind == "sheild") return SoundEvent::pickup_shield;
  return SoundEvent::pickup_ore;
}

const ImageBuffer& pickup_image(const std::string& kind) {
  if (kind == "fuel") return tile_image("pwr_t.img");
  if (kind == "heal") return tile_image("heal_t.img");
  if (kind == "cash") return tile_image("cre_t.img");
  if (kind == "armor") return tile_image("arm_t.img");
  if (kind == "sheild") return tile_image("shd_t.img");
  return tile_image("rock_t.img");
}

void move_pickups(Scan& scan) {
  for (int slot = 1; slot <= kShotSlots; ++slot) {
    Pickup& pickup = scan.pickups[slot];
    if (pickup.y > 155) {
      fill_box(pickup.x, pickup.y - 2, pickup.x + 15, pickup.y + 15, 0);
      pickup.y = kParkedY;
    }
    if (pickup.y > kParkedY) {
      pickup.y = wrap16(pickup.y + 1);
      fill_box(pickup.x, pickup.y - 3, pickup.x + 15, pickup.y + 15, 0);
      put_image(pickup.x, pickup.y, pickup_image(pickup.kind), PutAction::opaque);
    }
    if (overlaps_ship({pickup.x, pickup.y}, scan.ship)) {
      const std::int16_t rock_before = game.rock;
      apply_pickup(game, pickup.kind, random_in(10, 1));
      play_sound(pickup_sound(pickup.kind));
      fill_box(pickup.x, pickup.y - 3, pickup.x + 15, pickup.y + 15, 0);
      // Ore that found no room says so, rather than claiming to be collected.
      const bool hold_full = pickup.kind == "rock" && game.rock == rock_before;
      hold_message(scan, hold_full ? "hold full" : pickup.kind + " collected", hold_full ? 6 : 2,
                   hold_full ? 15 : 14);
      game_tick();
      pickup.y = kParkedY;
      game.score = wrap16(game.score + 2);
      show_status_or_end_game();
    }
  }
}

// One frame step; false when the scan is complete.
bool frame_step(Scan& scan) {
  scan.pass_counter = wrap16(scan.pass_counter + 1);
  if (scan.message_passes > 0) --scan.message_passes;
  if (scan.pass_counter > game.scan_delay) {
    scan.frame_counter = wrap16(scan.frame_counter + 1);
    const std::int16_t percentage = round16(scan.frame_counter / double{kFrameDivisor});
    if (scan.message_passes == 0) show_message(">> scanning:" + num_text(percentage) + "%");
    if (percentage > 100) {
      play_sound(SoundEvent::scan_complete);
      return false;
    }
    clear_ended_explosions(scan);
    move_stars(scan);
    move_shots(scan);
    move_fallers(scan, scan.rocks, 2, 1, *scan.rock_image);
    move_fallers(scan, scan.enemies, 3, 3, *scan.enemy_image);
    move_pickups(scan);
    scan.pass_counter = 0;
  }
  game_tick();
  draw_ship(scan);
  return true;
}

void fire(Scan& scan) {
  if (game.ammo > 0) {
    game.ammo = wrap16(game.ammo - 1);
    if (scan.next_shot == kShotSlots) scan.next_shot = 1;
    ++scan.next_shot;
    scan.shots[scan.next_shot] = {wrap16(scan.ship.x + 7), scan.ship.y};
    play_sound(SoundEvent::shot);
    show_status_or_end_game();
  } else {
    show_message("out of ammo.");
    play_sound(SoundEvent::refused);
    wait_seconds(1);
  }
}

void steer(Scan& scan, int dx, int dy, int delay_change) {
  // Must run before the coordinates change: XOR with the same image blacks the ship out where it
  // stands. frame_step has just redrawn it there, so the pixels match.
  put_image(scan.ship.x, scan.ship.y, *scan.ship_image, PutAction::exclusive_or);
  scan.ship.x = wrap16(scan.ship.x + dx);
  scan.ship.y = wrap16(scan.ship.y + dy);
  if (delay_change != 0) game.scan_delay = bounded_scan_delay(game.scan_delay + delay_change);
  draw_ship(scan);
}

// False when the key ends the scan.
bool act_on_key(Scan& scan, const std::string& key) {
  if (key == " ") {
    fire(scan);
  } else if (key == kKeyRight) {
    // The limits fit the start at (165, 155) and steps of 3: 20 steps right reach 225 exactly, 25
    // left reach 90, and 35 up reach 50. Another step size or start can overshoot them.
    if (scan.ship.x < 225) steer(scan, 3, 0, 0);
  } else if (key == kKeyLeft) {
    if (scan.ship.x > 90) steer(scan, -3, 0, 0);
  } else if (key == kKeyDown) {
    if (scan.ship.y < 155) steer(scan, 0, 3, 25);
  } else if (key == kKeyUp) {
    if (scan.ship.y > 50) steer(scan, 0, -3, -18);
  } else if (key == kKeyEscape) {
    return false;
  }
  return true;
}

}  // namespace

void scan_mode(std::int16_t rock_count, std::int16_t enemy_count, std::int16_t enemy_level) {
  Scan scan;
  scan.enemy_level = enemy_level;
  scan.enemy_score = wrap16(5 * enemy_level);
  scan.ship_image = &tile_image("ship_t.img");
  scan.rock_image = &tile_image("rock2_t.img");
  scan.enemy_image = &tile_image("enemy1_t.img");
  scan.explosion_image = &tile_image("expl_t.img");
  set_up(scan, rock_count, enemy_count);
  play_tune(Tune::scan);
  for (;;) {
    game_tick();
    const std::string key = read_key();
    if (!frame_step(scan) || !act_on_key(scan, key)) break;
  }
  play_tune(Tune::none);
}

}  // namespace dh
