// Watching a recorded session: the script drives the program while a window (or any backend)
// paces it at real speed and shows it. The player's input is ignored, except Escape, which
// ends the replay.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "toolkit/headless/headless_backend.h"

namespace dh {

class ReplayBackend : public Backend {
 public:
  // show_pointer shows the recorded pointer (the backend's own pointer is the player's);
  // state_text, when given, tells whether the replay ended in the recorded state.
  ReplayBackend(Backend& shown, std::vector<ScriptLine> script,
                std::function<void(const MouseReading&)> show_pointer,
                std::function<std::string()> state_text = nullptr);
  ReplayBackend(Backend& shown, std::unique_ptr<ScriptSource> script,
                std::function<void(const MouseReading&)> show_pointer,
                std::function<std::string()> state_text = nullptr);
  // A program that ended by itself where the session's did ends the replay: said as its end.
  ~ReplayBackend() override;
  ReplayBackend(const ReplayBackend&) = delete;
  ReplayBackend& operator=(const ReplayBackend&) = delete;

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
  // "replay finished", what the replay met (other data, the end state), then `what_next`.
  void say_finished(const char* what_next);

  Backend& shown_;
  HeadlessBackend script_;
  std::function<void(const MouseReading&)> show_pointer_;
  bool said_ = false;  // the end has been said, or Escape cut the replay short
};

}  // namespace dh
