#include "shell/program_state.h"

#include "core/game_images.h"
#include "core/game_state.h"
#include "sector/sector_map.h"
#include "toolkit/buttons.h"
#include "toolkit/font.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"
#include "toolkit/text_screen.h"
#include "trade/item_table.h"

namespace dh {

void reset_program_state() {
  install_backend(nullptr);
  screen = Framebuffer{};
  click_registry = ClickRegistry{};
  bitmap_font = BitmapFont{};
  text_screen = TextScreen{};
  tiles = TileSet{};
  tile_file_names = {};
  game = GameState{};
  item_table = ItemTable{};
  sector_map = SectorMap{};
  key_queue().clear();
  reset_random();
}

}  // namespace dh
