#include "toolkit/web/web_backend.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <exception>
#include <iostream>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "toolkit/button_walk.h"
#include "toolkit/buttons.h"
#include "toolkit/files.h"
#include "toolkit/keyboard_nav.h"
#include "toolkit/palette.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"
#include "toolkit/sound.h"
#include "toolkit/virtual_clock.h"
#include "toolkit/web/web_page.h"
#include "toolkit/web/web_sound.h"
#include "toolkit/web/web_storage.h"
#include "toolkit/web/web_transfer.h"
#include "toolkit/window/frame.h"
#include "toolkit/window/gamepad.h"
#include "toolkit/window/input.h"
#include "toolkit/window/pacer.h"
#include "toolkit/window/pointer.h"
#include "toolkit/window/view.h"

namespace dh {

namespace {

namespace fs = std::filesystem;

// The page paints and takes input only while the program sleeps: a program that is behind
// still lets it run at least this often.
constexpr double kLongestWithoutYield = 0.016;
constexpr long long kYieldCheckPolls = 256;
// A page whose picture has not changed for this many wakes, with no input, wakes only 20 times
// a second: the same polls, in fewer and longer turns. Input or a move of the mouse
// brings the display's pace back at once.
constexpr int kQuietWakesBeforeIdle = 30;
// A picture the game changed by itself while the page was idle (a new day, say) keeps the
// display's pace only this many wakes more, unless it goes on changing.
constexpr int kQuietWakesAfterOwnChange = 6;
constexpr long long kIdleWakePolls = kPollsPerSecond / 20;
// An idle page on a quiet screen rests up to this long (or until input, a request or a change
// of visibility) in one sleep: a wake costs the page about a millisecond.
constexpr long long kRestPolls = 10 * kPollsPerSecond;

// The browser's steady clock; a sleep hands the page back to the browser until then.
class PageClock : public PaceClock {
 public:
  double now() override { return emscripten_get_now() / 1000.0; }
  // Returns early when input arrives.
  void sleep_until(double time) override {
    const double ms = (time - now()) * 1000.0;
    web::sleep_or_until_woken(ms > 0.0 ? std::ceil(ms) : 0.0);
    last_yield_ = now();
  }
  void yield_if_starved() {
    if (now() - last_yield_ >= kLongestWithoutYield) sleep_until(0.0);
  }

 private:
  double last_yield_ = 0.0;
};

KeyName key_name(std::string_view key, bool num_lock_digit) {
  if (num_lock_digit) return KeyName::other;
  if (key == "Escape" || key == "Esc") return KeyName::escape;
  if (key == "Enter") return KeyName::enter;
  if (key == "Backspace") return KeyName::backspace;
  if (key == "ArrowUp" || key == "Up") return KeyName::up;
  if (key == "ArrowDown" || key == "Down") return KeyName::down;
  if (key == "ArrowLeft" || key == "Left") return KeyName::left;
  if (key == "ArrowRight" || key == "Right") return KeyName::right;
  if (key == "F11") return KeyName::fullscreen;
  if (key == "F12") return KeyName::screenshot;
  if (key == "F9") return KeyName::sound;
  return KeyName::other;
}

std::string local_date_time() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

class PageBackend : public Backend {
 public:
  explicit PageBackend(const PageProgram& program);

  MouseReading read_mouse() override;
  void poll_keys() override { poll(); }
  void set_cursor_visible(bool visible) override { cursor_visible_ = visible; }
  void wait_seconds(int n) override;
  // The window's clock: the time of day at the start plus the ticks since
  // (toolkit/virtual_clock.h), so it stands still while the tab is hidden.
  double clock_seconds() override { return time_of_day(start_hundredths_, ticks()); }
  long long ticks() const override { return pacer_.polls() + waited_ticks_; }
  void show_fatal_error(const std::string& message) override {
    web::show_page_message(message, web::MessageKind::error);
  }
  long long quiet_polls_ahead() override;
  void pass_quiet_polls(long long n) override { pacer_.pass(n); }
  long long rest_quiet_polls(long long n, long long step) override;

  // While resting, the polls due by now count too (the rest counts them when it ends).
  long long polls() const { return pacer_.polls() + (resting_ ? pacer_.polls_due() : 0); }
  const PageProgram& program() const { return program_; }
  void request_imports() {
    imports_wanted_ = true;
    web::wake_sleeper();
  }
  // True when anything was presented.
  bool present();
  // The keys walk the buttons through it; its highlight and pointer are shown.
  void show_navigator(KeyboardNavigator* navigator);
  const KeyboardNavigator* navigator() const { return navigator_; }
  void pad_control(PadControl control, bool down);
  void pad_stick(double x, double y) {
    pad_.stick(x, y);
    if (x != 0.0 || y != 0.0) note_activity();
  }

 private:
  static EM_BOOL on_key(int, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL on_resize(int, const EmscriptenUiEvent*, void* self);
  static EM_BOOL on_fullscreen(int, const EmscriptenFullscreenChangeEvent*, void* self);
  static EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* event, void* self);

  void listen_to_page();
  void poll();
  void serve();
  void wait_until_due();
  void note_input();
  void note_activity();
  void set_idle(bool idle);
  double wait_while_hidden();
  void relayout();
  // True when the pointer is over the picture.
  bool move_pointer(long client_x, long client_y);
  bool key_down(const EmscriptenKeyboardEvent& event);
  std::optional<MouseReading> continue_click();
  void carry_out_requests();
  void apply(const PadPointer& moved);
  void tell_reads_keys();
  MouseReading reading_now() const;

  PageProgram program_;
  PageClock clock_;
  long long start_hundredths_ = std::llround(local_seconds_since_midnight() * 100.0);
  long long waited_ticks_ = 0;
  const long long frame_wake_polls_ = wake_polls_for_refresh(0);
  PollPacer pacer_{clock_, static_cast<double>(kPollsPerSecond), kStallSeconds, frame_wake_polls_};
  int quiet_wakes_ = 0;
  bool idle_ = false;
  bool woken_from_idle_ = false;
  bool resting_ = false;

  web::Stage stage_;
  ViewLayout layout_;
  std::array<std::uint32_t, 256> colours_{};
  std::vector<std::uint32_t> rgba_ = std::vector<std::uint32_t>(kScreenWidth * kScreenHeight);
  Framebuffer presented_;
  bool presented_once_ = false;

  ButtonLatch left_;
  ButtonLatch right_;
  long client_x_ = 0;
  long client_y_ = 0;
  ScreenPoint pointer_;
  bool cursor_visible_ = false;
  bool pointer_inside_ = true;
  // No cursor before the pointer first moves over the picture, nor while a touch moves it.
  bool pointer_seen_ = false;
  bool touch_ = false;
  bool cursor_drawn_ = false;
  ScreenPoint cursor_at_{-1, -1};
  bool hidden_ = false;
  bool input_pending_ = false;
  bool screenshot_wanted_ = false;
  bool imports_wanted_ = false;
  KeyboardNavigator* navigator_ = nullptr;
  GamepadTranslator pad_{nullptr};
  PadMouse pad_mouse_;
  Framebuffer shown_;  // the picture with the highlight over it
  // "Continue": the label still to be clicked, and the click's reading once pressed.
  std::string continue_label_;
  std::optional<MouseReading> continue_pressed_;
  std::optional<MouseReading> last_read_;
  bool told_reads_keys_ = false;
};

PageBackend* active_backend = nullptr;
bool program_running = false;

PageBackend::PageBackend(const PageProgram& program) : program_(program) {
  const auto& palette = vga_palette();
  for (std::size_t i = 0; i < colours_.size(); ++i) {
    colours_[i] = 0xFF000000u | (std::uint32_t{palette[i].b} << 16) |
                  (std::uint32_t{palette[i].g} << 8) | palette[i].r;
  }
  std::vector<std::uint32_t> arrow(kCursorWidth * kCursorHeight, 0);
  for (int y = 0; y < kCursorHeight; ++y) {
    for (int x = 0; x < kCursorWidth; ++x) {
      const char mark = kCursorShape[y][x];
      if (mark != ' ') arrow[y * kCursorWidth + x] = colours_[mark == '#' ? 0 : 15];
    }
  }
  web::set_cursor_image(arrow, kCursorWidth, kCursorHeight);
  if (web::page_asks_to_continue()) continue_label_ = program.continue_label;
  listen_to_page();
  hidden_ = web::page_hidden();
  relayout();
}

// Presses count on the stage (the picture and its bars); moves, releases and keys anywhere on
// the page.
void PageBackend::listen_to_page() {
  const char* document = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
  const char* window = EMSCRIPTEN_EVENT_TARGET_WINDOW;
  emscripten_set_keydown_callback(document, this, true, on_key);
  emscripten_set_mousedown_callback("#stage", this, true, on_mouse);
  emscripten_set_mouseup_callback(document, this, true, on_mouse);
  emscripten_set_mousemove_callback(document, this, true, on_mouse);
  emscripten_set_mouseenter_callback("html", this, false, on_mouse);
  emscripten_set_mouseleave_callback("html", this, false, on_mouse);
  emscripten_set_resize_callback(window, this, false, on_resize);
  emscripten_set_fullscreenchange_callback(document, this, false, on_fullscreen);
  emscripten_set_visibilitychange_callback(this, false, on_visibility);
}

EM_BOOL PageBackend::on_key(int, const EmscriptenKeyboardEvent* event, void* self) {
  return static_cast<PageBackend*>(self)->key_down(*event) ? EM_TRUE : EM_FALSE;
}

// True when the key is the page's (the browser then does nothing else with it).
bool PageBackend::key_down(const EmscriptenKeyboardEvent& event) {
  const std::string_view key = event.key;
  // The keys are the page's focused control's (Enter follows a link or presses a button, the
  // arrows choose in a list); clicking or focusing the picture gives them back to the game.
  if (web::page_control_has_focus()) return false;
  // With Num Lock on, the keypad types digits, which arrive as characters.
  const bool keypad_digit = std::string_view(event.code).substr(0, 6) == "Numpad" &&
                            key.size() == 1 && key[0] >= '0' && key[0] <= '9';
  KeyName name = key_name(key, keypad_digit);
  if (key == "Tab") {
    // No keyboard trap: a Tab off the end of the screen's walk is the browser's, which moves
    // the focus on to the bar (Shift+Tab: back before the picture).
    if (navigator_ != nullptr && navigator_->tab_leaves(event.shiftKey)) {
      navigator_->leave_walk();
      note_activity();  // an idle page wakes to take the frame off
      return false;
    }
    name = event.shiftKey ? KeyName::back_tab : KeyName::tab;
  }
  if (name == KeyName::other) {
    if (event.ctrlKey || event.metaKey || event.altKey || key.size() != 1) return false;
    std::vector<std::string> typed = keys_from_text(key);
    for (std::string& one : typed) key_queue().push(std::move(one));
    if (!typed.empty()) note_input();
    return !typed.empty();
  }
  const KeyDecision decision = decide_key(name, event.altKey, event.repeat);
  switch (decision.action) {
    case KeyAction::queue:
      key_queue().push(decision.key);
      note_input();
      break;
    case KeyAction::toggle_fullscreen:
      web::toggle_page_fullscreen();
      break;
    case KeyAction::take_screenshot:
      screenshot_wanted_ = true;
      web::wake_sleeper();
      break;
    case KeyAction::toggle_sound:
      web::toggle_page_sound();
      break;
    case KeyAction::show_help:  // the page's own Help shows the keys
    case KeyAction::none:
      break;
  }
  return true;
}

EM_BOOL PageBackend::on_mouse(int type, const EmscriptenMouseEvent* event, void* self) {
  auto& backend = *static_cast<PageBackend*>(self);
  // Our cursor is drawn only while the pointer is on the page.
  if (type == EMSCRIPTEN_EVENT_MOUSELEAVE || type == EMSCRIPTEN_EVENT_MOUSEENTER) {
    backend.pointer_inside_ = type == EMSCRIPTEN_EVENT_MOUSEENTER;
    return EM_FALSE;
  }
  backend.pointer_inside_ = true;
  backend.touch_ = web::last_pointer_was_touch();
  if (backend.move_pointer(event->clientX, event->clientY)) backend.pointer_seen_ = true;
  backend.note_activity();
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  ButtonLatch* latch = event->button == 0   ? &backend.left_
                       : event->button == 2 ? &backend.right_
                                            : nullptr;
  if (latch == nullptr) return EM_FALSE;
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    latch->press();
    backend.note_input();
    return EM_TRUE;  // no text selection, no focus change
  }
  latch->release();
  return EM_FALSE;
}

EM_BOOL PageBackend::on_resize(int, const EmscriptenUiEvent*, void* self) {
  static_cast<PageBackend*>(self)->relayout();
  return EM_FALSE;
}

EM_BOOL PageBackend::on_fullscreen(int, const EmscriptenFullscreenChangeEvent*, void* self) {
  static_cast<PageBackend*>(self)->relayout();
  return EM_FALSE;
}

EM_BOOL PageBackend::on_visibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  static_cast<PageBackend*>(self)->hidden_ = event->hidden != 0;
  web::wake_sleeper();  // a rest ends, so no poll passes while hidden
  return EM_FALSE;
}

// The window's rules: the image of the page's chosen shape and scaling fitted into the stage in
// device pixels, letterboxed; the pointer mapped back from the same rectangle and clamped to the
// edge on the bars.
void PageBackend::relayout() {
  stage_ = web::read_stage();
  layout_ = layout_view(stage_.width, stage_.height, stage_.mode);
  web::place_canvases(layout_.image, stage_.pixel_ratio);
  move_pointer(client_x_, client_y_);
}

bool PageBackend::move_pointer(long client_x, long client_y) {
  client_x_ = client_x;
  client_y_ = client_y;
  const UnitScale scale{stage_.pixel_ratio, 1.0};
  const PointerPlace place =
      place_pointer(layout_.image, static_cast<double>(client_x) - stage_.left,
                    static_cast<double>(client_y) - stage_.top, scale, scale);
  pointer_ = place.tip;
  return place.on_image;
}

MouseReading PageBackend::read_mouse() {
  poll();
  if (const std::optional<MouseReading> click = continue_click()) {
    last_read_.reset();
    return *click;
  }
  last_read_ = reading_now();
  left_.read();
  right_.read();
  return *last_read_;
}

MouseReading PageBackend::reading_now() const {
  const DriverPosition at = driver_position_of_tip(pointer_.column, pointer_.row);
  return {left_.peek(), right_.peek(), at.raw_x, at.raw_y};
}

// Events arrive only while the page sleeps, at the polls that serve it: until the next wake
// point every reading is the last one, unless an event came after that was read.
long long PageBackend::quiet_polls_ahead() {
  if (!continue_label_.empty() || last_read_ != reading_now()) return 0;
  if (idle_ && !hidden_ && (navigator_ == nullptr || !navigator_->highlight())) return kRestPolls;
  return pacer_.polls_before_wake();
}

// An idle page sleeps through the quiet polls until the last is due or input, a request or a
// change of visibility wakes it, and then counts those due by then: the game's time is still
// the clock's, in one wake where there were hundreds.
long long PageBackend::rest_quiet_polls(long long n, long long step) {
  if (n <= pacer_.polls_before_wake()) return Backend::rest_quiet_polls(n, step);
  resting_ = true;
  const double end = pacer_.due_time() + static_cast<double>(n) * pacer_.seconds_per_poll();
  if (!woken_from_idle_) clock_.sleep_until(end);
  resting_ = false;
  const long long passed = std::clamp(pacer_.polls_due(), 0LL, n) / step * step;
  pacer_.pass(passed);
  return passed;
}

// The page opened to continue clicks the program's button once it shows, as a player would: a
// press at its centre, then the release.
std::optional<MouseReading> PageBackend::continue_click() {
  if (continue_label_.empty()) return std::nullopt;
  if (continue_pressed_) {
    MouseReading released = *continue_pressed_;
    released.left = false;
    continue_label_.clear();
    continue_pressed_.reset();
    return released;
  }
  for (const WalkButton& button : walkable_buttons(click_registry)) {
    if (button.label != continue_label_) continue;
    const DriverPosition at = driver_position_of_point(button.centre_x(), button.centre_y());
    continue_pressed_ = MouseReading{true, false, at.raw_x, at.raw_y};
    return continue_pressed_;
  }
  return std::nullopt;
}

// The hot path: most polls only count.
void PageBackend::poll() {
  if (pacer_.poll()) {
    serve();
  } else if (pacer_.polls() % kYieldCheckPolls == 0) {
    clock_.yield_if_starved();
  }
}

// At a wake point (one display frame's worth of polls): carry out what the page asked for,
// present what the game drew, then give the page the time until the wake point's poll is due.
void PageBackend::serve() {
  carry_out_requests();
  tell_reads_keys();
  apply(pad_.advance(clock_.now()));
  if (wait_while_hidden() > 0.0) pacer_.restart();
  if (!present()) {
    ++quiet_wakes_;
  } else {
    const bool own_change = idle_ && !woken_from_idle_;  // no input led to it
    quiet_wakes_ = own_change ? kQuietWakesBeforeIdle - kQuietWakesAfterOwnChange : 0;
  }
  set_idle(quiet_wakes_ >= kQuietWakesBeforeIdle);
  wait_until_due();
  if (woken_from_idle_) {
    // The rest of the idle turn is not caught up: the schedule starts again from now.
    woken_from_idle_ = false;
    set_idle(false);
    pacer_.restart();
  }
  pacer_.served();
}

void PageBackend::set_idle(bool idle) {
  if (idle == idle_) return;
  idle_ = idle;
  pacer_.set_wake_polls(idle ? kIdleWakePolls : frame_wake_polls_);
}

// Sleeps until the wake point's poll is due; a press or a key ends the sleep early
// (PollPacer::wait_end).
void PageBackend::wait_until_due() {
  for (;;) {
    if (woken_from_idle_) break;
    const double until = pacer_.wait_end(input_pending_);
    if (clock_.now() >= until) break;
    clock_.sleep_until(until);
  }
  input_pending_ = false;
}

void PageBackend::note_input() {
  input_pending_ = true;
  note_activity();
  web::wake_sleeper();
}

// A move of the mouse or any input: an idle page wakes at once to show it.
void PageBackend::note_activity() {
  quiet_wakes_ = 0;
  if (!idle_) return;
  woken_from_idle_ = true;
  web::wake_sleeper();
}

// While the tab is hidden no poll passes; the schedule then starts again from the return, so
// there is no burst of polls to catch up.
double PageBackend::wait_while_hidden() {
  if (!hidden_) return 0.0;
  const double start = clock_.now();
  web::wait_until_page_shown();
  hidden_ = false;
  return clock_.now() - start;
}

// A wait is no poll; its time counts as the window counts it: whole seconds, or the whole
// milliseconds until a key cut it short.
void PageBackend::wait_seconds(int n) {
  if (n <= 0) return;
  present();
  const double start = clock_.now();
  double deadline = start + n;
  double hidden = 0.0;
  while (key_queue().empty()) {
    const double now = clock_.now();
    if (now >= deadline) break;
    carry_out_requests();
    const double away = wait_while_hidden();
    hidden += away;
    deadline += away;
    present();
    if (!key_queue().empty()) break;
    clock_.sleep_until(std::min(deadline, clock_.now() + 1.0 / kFramesPerSecond));
  }
  waited_ticks_ += ticks_of_wait(n, !key_queue().empty(), clock_.now() - start - hidden);
  pacer_.restart();
}

// Presents only what changed: the picture when its pixels differ from the last one shown, the
// cursor (on its own canvas over the picture) when it moved, appeared or went.
bool PageBackend::present() {
  bool presented = false;
  const std::optional<WalkButton> highlight =
      navigator_ != nullptr ? navigator_->highlight() : std::nullopt;
  const Framebuffer* picture = &screen;
  if (highlight) {
    shown_ = screen;
    outline_button(shown_, *highlight);
    picture = &shown_;
  }
  if (!presented_once_ || picture->pixels != presented_.pixels) {
    presented = true;
    for (std::size_t i = 0; i < picture->pixels.size(); ++i) {
      rgba_[i] = colours_[picture->pixels[i]];
    }
    web::present_pixels(rgba_.data());
    presented_ = *picture;
    presented_once_ = true;
  }
  // The cursor shows where the keys lead the game's pointer, if they do.
  ScreenPoint tip = pointer_;
  bool led = false;
  if (navigator_ != nullptr && navigator_->led_pointer()) {
    const MouseReading reading = *navigator_->led_pointer();
    tip = tip_of_driver_position({reading.raw_x, reading.raw_y});
    led = true;
  }
  // The mouse's own cursor only once it moved over the picture, and never for a finger.
  const bool shown = cursor_visible_ && pointer_inside_ && (led || (pointer_seen_ && !touch_));
  if (shown != cursor_drawn_ || (shown && tip != cursor_at_)) {
    web::draw_cursor(shown, tip.column - kCursorHotSpot.column, tip.row - kCursorHotSpot.row);
    cursor_drawn_ = shown;
    cursor_at_ = tip;
    presented = true;
  }
  return presented;
}

void PageBackend::show_navigator(KeyboardNavigator* navigator) {
  navigator_ = navigator;
  pad_ = GamepadTranslator(navigator);
  tell_reads_keys();
}

// The page's scripts hear of a change, so none of them needs to ask at every frame.
void PageBackend::tell_reads_keys() {
  const bool reads_keys = navigator_ != nullptr && navigator_->on_key_screen();
  if (reads_keys == told_reads_keys_) return;
  told_reads_keys_ = reads_keys;
  web::tell_page_reads_keys(reads_keys);
}

void PageBackend::pad_control(PadControl control, bool down) {
  note_input();
  apply(pad_.control(control, down, clock_.now()));
}

void PageBackend::apply(const PadPointer& moved) {
  pad_mouse_.apply(moved, pointer_, left_);
  if (moved.move_x != 0 || moved.move_y != 0) {
    // The pad's pointer is shown as the mouse's is.
    pointer_seen_ = true;
    touch_ = false;
  }
}

void PageBackend::carry_out_requests() {
  if (screenshot_wanted_) {
    screenshot_wanted_ = false;
    present();
    web::download_screenshot("drifthaul-" + local_date_time() + ".png");
  }
  if (imports_wanted_) {
    imports_wanted_ = false;
    web::bring_back_staged_files(program_.check_import);
  }
}

// The files kept since the program last polled: one action's writes (a save and its
// companion) are named in one message.
std::vector<std::string> kept_together;
long long kept_at_poll = -1;

std::string keep_or_say_why(const std::vector<fs::path>& files) {
  const std::string not_kept = web::keep_files(files);
  const long long poll = active_backend != nullptr ? active_backend->polls() : 0;
  if (poll != kept_at_poll) kept_together.clear();
  kept_at_poll = poll;
  for (const fs::path& file : files) {
    const std::string name = file.filename().string();
    if (not_kept.empty()) {
      kept_together.push_back(name);
      // A save is named before its companion, though the companion is written first.
      std::stable_sort(kept_together.begin(), kept_together.end(),
                       [](const std::string& a, const std::string& b) {
                         return fs::path(a).stem().string() < fs::path(b).stem().string();
                       });
      std::string names;
      for (std::size_t i = 0; i < kept_together.size(); ++i) {
        names += (i == 0 ? "" : i + 1 == kept_together.size() ? " and " : ", ") + kept_together[i];
      }
      web::show_page_message(
          names + (kept_together.size() == 1 ? " is" : " are") + " kept in this browser.",
          web::MessageKind::info);
    } else {
      web::show_page_message(name + " could not be kept in this browser: " + not_kept + ".",
                             web::MessageKind::error);
    }
  }
  return not_kept;
}

// Runs the program once, the keys walking its buttons; the failure's words, or "" after a
// normal end.
std::string run_once(PageBackend& backend, const std::function<void()>& run) {
  KeyboardNavigator navigator(backend, backend.program().way_back);
  backend.show_navigator(&navigator);
  install_backend(&navigator);
  program_running = true;
  std::string failure;
  try {
    run();
  } catch (const ProgramEnd&) {
  } catch (const DataError& error) {
    failure = error.what();
  } catch (const std::exception& error) {
    failure = std::string("internal error: ") + error.what();
  }
  program_running = false;
  install_backend(&backend);
  backend.show_navigator(nullptr);
  return failure;
}

// A page does not end as a desktop program does: after the program's end it starts again as
// the desktop's next start would, with what the play directory keeps. Only a failure stops it.
int run_program(PageBackend& backend, const PageProgram& program) {
  bool first = true;
  for (;;) {
    const std::string failure = run_once(backend, [&] {
      if (first) web::enter_play_dir_in_browser(program.files, program.product);
      first = false;
      program.run();
    });
    if (!failure.empty()) {
      std::cerr << failure << std::endl;
      // The last picture stays; the message says that it is no longer the program's.
      backend.show_fatal_error(program.title + " stopped: " + failure +
                               ". Reload the page to start it again.");
      return 1;
    }
    backend.present();
    if (program.reset) program.reset();
    web::show_page_message(program.title + " has ended and starts again.", web::MessageKind::info);
  }
}

}  // namespace

int run_in_page(const PageProgram& program) {
  // The page's callbacks and test hook point at it for as long as the page lives.
  static PageBackend backend(program);
  active_backend = &backend;
  const std::string storage = web::open_storage();
  if (!storage.empty()) {
    web::show_page_message("Saves and maps cannot be kept in this browser (" + storage +
                               "): you can play, but what you save is lost when the page closes.",
                           web::MessageKind::warning);
  } else {
    install_file_keeper(keep_or_say_why);
  }
  // Rendered before the program starts, so its first tune is there to be asked for.
  static web::PageSound sound;
  install_sound_output(&sound);
  return run_program(backend, program);
}

}  // namespace dh

// The page's script calls these (web/page/drifthaul.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* dh_web_state() {
  static std::string text;
  const auto* backend = dh::active_backend;
  text = backend != nullptr && backend->program().state ? backend->program().state() : "";
  return text.c_str();
}

// The page's gamepad (web/page/gamepad.js): control 0 to 5 is up, down, left, right, A, B.
EMSCRIPTEN_KEEPALIVE void dh_web_pad(int control, int down) {
  if (dh::active_backend == nullptr || control < 0 || control > 5) return;
  dh::active_backend->pad_control(static_cast<dh::PadControl>(control), down != 0);
}

EMSCRIPTEN_KEEPALIVE void dh_web_pad_stick(double x, double y) {
  if (dh::active_backend != nullptr) dh::active_backend->pad_stick(x, y);
}

// Asked before the page is left: 1 when the program would lose progress.
EMSCRIPTEN_KEEPALIVE int dh_web_unsaved() {
  const auto* backend = dh::active_backend;
  if (backend == nullptr || !dh::program_running || !backend->program().unsaved) return 0;
  try {
    return backend->program().unsaved() ? 1 : 0;
  } catch (const std::exception&) {
    return 0;
  }
}

EMSCRIPTEN_KEEPALIVE double dh_web_polls() {
  return dh::active_backend != nullptr ? static_cast<double>(dh::active_backend->polls()) : 0.0;
}

EMSCRIPTEN_KEEPALIVE double dh_web_clock_seconds() {
  return dh::clock_seconds();
}

EMSCRIPTEN_KEEPALIVE double dh_web_synced() {
  return static_cast<double>(dh::web::completed_syncs());
}

// The page has staged picked files in the import folder; they are taken at the next frame.
EMSCRIPTEN_KEEPALIVE void dh_web_import() {
  if (dh::program_running) {
    dh::active_backend->request_imports();
  } else {
    dh::web::refuse_staged_files();
  }
}

// Offers the player's files for download, one file each.
EMSCRIPTEN_KEEPALIVE void dh_web_export() {
  static const std::vector<std::string> none;
  const auto* backend = dh::active_backend;
  dh::web::offer_player_files(backend != nullptr ? backend->program().download_first : none);
}

}  // extern "C"
