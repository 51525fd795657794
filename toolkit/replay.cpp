#include "toolkit/replay.h"

#include <cstdio>
#include <utility>

namespace dh {

ReplayBackend::ReplayBackend(Backend& shown, std::vector<ScriptLine> script,
                             std::function<void(const MouseReading&)> show_pointer,
                             std::function<std::string()> state_text)
    : ReplayBackend(shown, std::make_unique<ScriptLines>(std::move(script)),
                    std::move(show_pointer), std::move(state_text)) {}

ReplayBackend::ReplayBackend(Backend& shown, std::unique_ptr<ScriptSource> script,
                             std::function<void(const MouseReading&)> show_pointer,
                             std::function<std::string()> state_text)
    : shown_(shown),
      script_(std::move(script), std::move(state_text)),
      show_pointer_(std::move(show_pointer)) {
  script_.clear_files_missing_at_start();  // a watched replay plays in its own copy
}

// Only a program that ended where the session's did: one that ended early or failed has said
// why already.
ReplayBackend::~ReplayBackend() {
  if (!said_ && script_.all_done()) say_finished("the program ended here, as in the session");
}

namespace {

// A recording's line that cannot be carried out means the replay has left the session (other
// data, another version): the player is told so, not shown an internal error.
[[noreturn]] void left_the_session(const ScriptRunError& error) {
  throw DataError("The replay no longer follows the recorded session: at the recording's " +
                  std::string(error.what()) + ".");
}

// A start the replay cannot reproduce is said before anything plays.
[[noreturn]] void refused(const ReplayRefused& error) {
  throw DataError("The recording cannot be replayed here: " + error.reason() + ".");
}

}  // namespace

MouseReading ReplayBackend::read_mouse() {
  pass_shown_poll();
  MouseReading reading;
  try {
    reading = script_.read_mouse();
  } catch (const ScriptFinished&) {
    hold_last_picture();
  } catch (const ScriptRunError& error) {
    left_the_session(error);
  } catch (const ReplayRefused& error) {
    refused(error);
  }
  if (show_pointer_) show_pointer_(reading);
  return reading;
}

void ReplayBackend::poll_keys() {
  pass_shown_poll();
  try {
    script_.poll_keys();
  } catch (const ScriptFinished&) {
    hold_last_picture();
  } catch (const ScriptRunError& error) {
    left_the_session(error);
  } catch (const ReplayRefused& error) {
    refused(error);
  }
}

void ReplayBackend::set_cursor_visible(bool visible) {
  shown_.set_cursor_visible(visible);
  script_.set_cursor_visible(visible);
}

void ReplayBackend::wait_seconds(int n) {
  const long long before = script_.ticks();
  try {
    script_.wait_seconds(n);
  } catch (const ScriptRunError& error) {
    left_the_session(error);
  } catch (const ReplayRefused& error) {
    refused(error);
  }
  for (long long tick = before; tick < script_.ticks(); ++tick) pass_shown_poll();
}

// The shown backend paces, presents and reads its events; the keys it queues are the
// player's, not the session's.
void ReplayBackend::pass_shown_poll() {
  const std::size_t keys_before = key_queue().size();
  shown_.poll_keys();
  for (const std::string& key : key_queue().take_from(keys_before)) {
    if (key == kKeyEscape) {
      said_ = true;  // the player ended it before its end
      end_program();
    }
  }
}

void ReplayBackend::hold_last_picture() {
  say_finished("Escape or closing the window ends it");
  for (;;) pass_shown_poll();
}

// Other data is said again at the end, where the player looks once the replay has played.
void ReplayBackend::say_finished(const char* what_next) {
  said_ = true;
  std::printf("replay finished%s%s%s: %s\n", script_.cut_note().c_str(),
              script_.end_state_note().c_str(), script_.data_difference_note().c_str(), what_next);
  std::fflush(stdout);
}

}  // namespace dh
