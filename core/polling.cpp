#include "core/polling.h"

#include "core/game_clock.h"
#include "toolkit/buttons.h"
#include "toolkit/layout.h"
#include "toolkit/mouse.h"

namespace dh {

void poll_daily_screen(std::int16_t& refresh_flag, void (&draw_rows)(), std::string_view exit_label,
                       void (*on_click)(const std::string& label)) {
  std::int16_t latch = 0;
  for (;;) {
    if (refresh_flag == 1) {
      refresh_flag = 0;
      hide_cursor();
      draw_rows();
      continue;
    }
    const ClickPass pass = poll_click(latch);
    if (pass.slot == 0) {
      game_tick();
    } else if (pass.label == exit_label) {
      clear_centre_column();
      return;
    } else {
      if (on_click != nullptr) on_click(pass.label);
      draw_rows();
    }
  }
}

}  // namespace dh
