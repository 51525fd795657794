#include "core/game_over.h"

#include <array>
#include <cstdint>

#include "core/game_images.h"
#include "core/game_state.h"
#include "core/sound_events.h"
#include "toolkit/buttons.h"
#include "toolkit/font.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"

namespace dh {

namespace {

struct StatLine {
  std::int16_t y;
  const char* label;
  std::int16_t value;
};

void draw_statistics() {
  // A new game starts the four levels at 1, so this figure is 4 before any research.
  const std::int16_t upgrades =
      wrap16(game.research[kShipTech].level + game.research[kWeaponTech].level +
             game.research[kArmorTech].level + game.research[kEngineTech].level);
  const std::int16_t goods = wrap16(game.ammo + game.rock + game.fuel + game.food);
  // Credits and levels do not count here. Goods of 200, a score of 30, 12 days and 40 km make 282.
  const std::int16_t total = wrap16(goods + game.score + game.days + game.km);
  const std::array<StatLine, 8> lines{{{105, "      score:", game.score},
                                       {115, "   total KM:", game.km},
                                       {125, "    credits:", game.credits},
                                       {135, "  Max level:", game.research[kShipTech].level},
                                       {145, "   upgrades:", upgrades},
                                       {155, "       days:", game.days},
                                       {165, "      goods:", goods},
                                       {185, "total score:", total}}};
  for (const StatLine& line : lines) draw_text(line.label + num_text(line.value), 85, line.y, 53);
}

}  // namespace

void game_over_screen() {
  clear_screen();
  show_picture("gameover.img");
  draw_button({.x = 85, .y = 95, .width = 155, .label = "quest statistics", .style = 200});
  draw_statistics();
  play_tune(Tune::none);
  play_sound(SoundEvent::game_over);
  wait_seconds(5);
  end_program();
}

}  // namespace dh
