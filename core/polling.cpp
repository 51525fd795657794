#include "core/polling.h"

#include "core/game_clock.h"
#include "core/layout.h"
#include "core/sound_events.h"

namespace dh {

ClickPass wait_for_click_or_flag(bool& latch, const std::int16_t& flag, MissedPress missed) {
  for (;;) {
    if (flag == 1) return {};
    ClickPass pass = poll_click(latch);
    if (pass.slot != 0) return pass;
    if (pass.new_press && missed == MissedPress::refused) play_sound(SoundEvent::refused);
    tick_idle_pass();
  }
}

ClickPass wait_for_click(bool& latch, MissedPress missed) {
  const std::int16_t never_raised = 0;
  return wait_for_click_or_flag(latch, never_raised, missed);
}

void poll_daily_screen(std::int16_t& refresh_flag, void (&draw_rows)(), std::string_view exit_label,
                       void (*on_click)(const std::string& label)) {
  bool latch = false;
  for (;;) {
    const ClickPass pass = wait_for_click_or_flag(latch, refresh_flag);
    if (pass.slot == 0) {
      refresh_flag = 0;
      hide_cursor();
      draw_rows();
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
