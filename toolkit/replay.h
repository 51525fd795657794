// Watching a recorded session: the script drives the program while a window (or any backend)
// paces it at real speed and shows it. The player's input is ignored, except Escape, which
// ends the replay.
#pragma once

#include <functional>
#include <vector>

#include "toolkit/headless/headless_backend.h"

namespace dh {

class ReplayBackend : public Backend {
 public:
  // show_pointer shows the recorded pointer (the backend's own pointer is the player's).
  ReplayBackend(Backend& shown, std::vector<ScriptLine> script,
                std::function<void(const MouseReading&)> show_pointer);

  MouseReading read_mouse() override;
  void poll_keys() override;
  void set_cursor_visible(bool visible) override;
  // Passes as many of the shown backend's polls as the recorded wait lasted.
  void wait_seconds(int n) override;
  double clock_seconds() override { return script_.clock_seconds(); }
  long long ticks() const override { return script_.ticks(); }
  void show_fatal_error(const std::string& message) override { shown_.show_fatal_error(message); }

 private:
  void pass_shown_poll();
  // At the script's end the last picture stays until Escape or a closed window ends it.
  [[noreturn]] void hold_last_picture();

  Backend& shown_;
  HeadlessBackend script_;
  std::function<void(const MouseReading&)> show_pointer_;
};

}  // namespace dh
