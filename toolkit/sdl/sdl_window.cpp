#include "toolkit/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "toolkit/button_walk.h"
#include "toolkit/keyboard_nav.h"
#include "toolkit/palette.h"
#include "toolkit/screen.h"
#include "toolkit/sdl/sdl_display.h"
#include "toolkit/sdl/sdl_gamepad.h"
#include "toolkit/sdl/sdl_lost_window.h"
#include "toolkit/sdl/sdl_screenshot.h"
#include "toolkit/sdl/sdl_trace.h"
#include "toolkit/sdl/sdl_window_manager.h"
#include "toolkit/virtual_clock.h"
#include "toolkit/window/frame.h"
#include "toolkit/window/help.h"
#include "toolkit/window/icon.h"
#include "toolkit/window/input.h"
#include "toolkit/window/pacer.h"
#include "toolkit/window/pointer.h"
#include "toolkit/window/scaler.h"
#include "toolkit/window/view.h"

namespace dh::sdl {

namespace {

[[noreturn]] void sdl_failure(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError());
}

// True when the surface holds 32-bit pixels with one byte per channel, which the scaler
// writes directly.
bool scaler_can_write(const SDL_PixelFormat& format) {
  if (format.BytesPerPixel != 4) return false;
  for (const Uint32 mask : {format.Rmask, format.Gmask, format.Bmask}) {
    if (mask != 0xFFu && mask != 0xFF00u && mask != 0xFF0000u && mask != 0xFF000000u) {
      return false;
    }
  }
  return true;
}

KeyName key_name(const SDL_Keysym& key) {
  const bool num_lock = (key.mod & KMOD_NUM) != 0;
  switch (key.sym) {
    case SDLK_ESCAPE:
      return KeyName::escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyName::enter;
    case SDLK_BACKSPACE:
      return KeyName::backspace;
    case SDLK_TAB:
      return (key.mod & KMOD_SHIFT) != 0 ? KeyName::back_tab : KeyName::tab;
    case SDLK_UP:
      return KeyName::up;
    case SDLK_DOWN:
      return KeyName::down;
    case SDLK_LEFT:
      return KeyName::left;
    case SDLK_RIGHT:
      return KeyName::right;
    // With Num Lock on these type digits, which arrive as text.
    case SDLK_KP_8:
      return num_lock ? KeyName::other : KeyName::up;
    case SDLK_KP_2:
      return num_lock ? KeyName::other : KeyName::down;
    case SDLK_KP_4:
      return num_lock ? KeyName::other : KeyName::left;
    case SDLK_KP_6:
      return num_lock ? KeyName::other : KeyName::right;
    case SDLK_F1:
      return KeyName::help;
    case SDLK_F11:
      return KeyName::fullscreen;
    case SDLK_F9:
      return KeyName::sound;
    case SDLK_F12:
      return KeyName::screenshot;
    default:
      return KeyName::other;
  }
}

// Polls between two wakes: one frame of the main display.
long long wake_polls_for_display() {
  SDL_DisplayMode mode{};
  return wake_polls_for_refresh(SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.refresh_rate : 0);
}

}  // namespace

VideoSession::VideoSession() {
  const DisplayPlan plan = plan_display(std::getenv);
  if (!plan.missing.empty()) throw NoDisplay(plan.missing);
  // Only the display that is named is tried, so a failure says which one it was.
  if (plan.video_driver.empty()) {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  } else {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, plan.video_driver.c_str());
  }
  // Our own scaler writes the window surface; SDL must not put a GL renderer behind it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A click that gives the window the focus is a click all the same. Without this, SDL's X11
  // driver drops a press read within 10 ms of the focus event, and both arrive in one batch
  // whenever the pointer enters and presses while the game is between two reads of its events.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw NoDisplay(unreachable_display(plan, std::getenv));
  // Without a display SDL falls back to drivers that show nothing; a window nobody can see
  // would run for ever, so they serve only when asked for by name.
  const std::string driver = SDL_GetCurrentVideoDriver();
  if ((driver == "offscreen" || driver == "dummy") && std::getenv("SDL_VIDEODRIVER") == nullptr) {
    SDL_Quit();
    throw NoDisplay(unreachable_display(plan, std::getenv));
  }
}

VideoSession::~VideoSession() {
  // SDL's last words to a display whose window is gone draw X errors that end the program
  // with status 1; the program is ending anyway.
  if (!window_lost()) SDL_Quit();
}

struct WindowBackend::Impl {
  explicit Impl(const WindowOptions& options);
  ~Impl();

  void poll();
  void serve();
  bool wait_until_due();
  void wait_for_event(double until);
  void note_input();
  void read_events();
  void handle(const SDL_Event& event);
  void window_event(const SDL_WindowEvent& event);
  void key_down(const SDL_KeyboardEvent& event);
  void mouse_button(const SDL_MouseButtonEvent& event, bool down);
  void move_pointer(int x, int y);
  void pad_event(const SDL_Event& event);
  void apply(const PadPointer& pad);
  bool paused() const;
  double wait_while_paused();
  void show_paused(bool on);
  void note_windowed_size();
  WindowSettings settings_now();
  void wait(int seconds);
  void present_at_most_once_a_frame();
  void show_help();
  bool fullscreen() const;
  void toggle_fullscreen();
  void emulate_fullscreen(bool on);
  void take_screenshot();
  void present();
  void set_icon();
  bool configure(SDL_Surface* surface);
  void draw(SDL_Surface* surface, const RowFlags* changed, ColumnSpan columns);

  WindowOptions options;
  ViewMode mode;
  SDL_Window* window = nullptr;
  SDL_Surface* shadow = nullptr;  // 32-bit copy, for window surfaces of other formats
  SteadyPaceClock clock;
  PollPacer pacer{clock, kPollsPerSecond, kStallSeconds, wake_polls_for_display()};
  // The game's clock: the time of day at the start, in hundredths, and the ticks of timed
  // waits, whole seconds or, for a wait a key cut short, whole milliseconds.
  long long start_hundredths = std::llround(local_seconds_since_midnight() * 100.0);
  long long waited_ticks = 0;

  ViewLayout layout;
  int surface_w = -1;
  int surface_h = -1;
  Uint32 surface_format = SDL_PIXELFORMAT_UNKNOWN;
  Scaler scaler;
  PixelTable table{};
  Uint32 black = 0;
  Framebuffer composed;
  Framebuffer presented;
  bool full_redraw = true;
  long long presents = 0;
  double last_present = -1.0;  // steady time of the last present
  bool present_owed = false;   // an event may have changed the picture since

  ButtonLatch left;
  ButtonLatch right;
  ScreenPoint pointer;
  std::optional<ScreenPoint> replayed_pointer;  // a replay's pointer, shown in place of ours
  KeyboardNavigator* navigator = nullptr;       // its highlight and pointer are shown
  std::unique_ptr<SdlGamepads> gamepads;        // opened once the window is
  GamepadTranslator pad{nullptr};
  PadMouse pad_mouse;
  bool cursor_visible = false;
  bool pointer_inside = true;  // our cursor is drawn only while the system pointer is inside
  int system_cursor = -1;      // SDL_ENABLE or SDL_DISABLE as last set
  bool minimised = false;
  bool focused = true;
  bool paused_title = false;
  WindowSettings at_start;
  int windowed_w = 0;  // the size to remember while fullscreen
  int windowed_h = 0;
  int windowed_x = 0;  // where the window goes back to from a fullscreen of its own
  int windowed_y = 0;
  // With no window manager to honour SDL's fullscreen, the window covers the display itself.
  bool own_fullscreen = false;
  // SDL reports the fullscreen size until the window manager has restored the window's own.
  bool leaving_fullscreen = false;
  std::unique_ptr<FrameTrace> trace = FrameTrace::from_environment();
  // A press or key came that the game has not had a chance to answer: the wait for the next
  // wake point ends early so the answer is shown within milliseconds.
  bool input_pending = false;
  bool answer_due = false;  // the last wake's wait was cut short for the game to answer
  bool help_shown = false;
  double suspended_seconds = 0.0;  // under the help card since a timed wait looked
  bool icon_tried = false;         // the icon is set at the first wake, in the program's directory
};

WindowBackend::Impl::Impl(const WindowOptions& chosen)
    : options(chosen), mode{chosen.square_pixels, chosen.integer_scaling} {
  int scale = std::max(1, options.scale);
  const bool sized = options.width > 0 && options.height > 0;
  WindowSize size =
      sized ? WindowSize{options.width, options.height} : window_size_for_scale(scale, mode);
  // The smallest window shows every pixel of the image at least once.
  const WindowSize smallest = window_size_for_scale(1, mode);
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    while (!sized && scale > 1 && (size.w > usable.w || size.h > usable.h)) {
      size = window_size_for_scale(--scale, mode);
    }
    if (sized) size = {std::min(size.w, usable.w), std::min(size.h, usable.h)};
  }
  size = {std::max(size.w, smallest.w), std::max(size.h, smallest.h)};
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            size.w, size.h, flags);
  if (window == nullptr) sdl_failure("cannot open a window");
  SDL_SetWindowMinimumSize(window, smallest.w, smallest.h);
  watch_for_lost_window(window);
  windowed_w = size.w;
  windowed_h = size.h;
  if (options.fullscreen && !window_manager_present(window)) {
    SDL_SetWindowFullscreen(window, 0);
    emulate_fullscreen(true);
  }
  at_start = {size.w, size.h, options.fullscreen, options.square_pixels};
  SDL_StartTextInput();
  int x = 0;
  int y = 0;
  SDL_GetMouseState(&x, &y);
  present();
  move_pointer(x, y);
  gamepads = std::make_unique<SdlGamepads>(options.gamepad);
}

WindowBackend::Impl::~Impl() {
  if (trace) trace->finish(pacer.polls(), presents);
  if (shadow != nullptr) SDL_FreeSurface(shadow);
  SDL_DestroyWindow(window);
}

// The hot path: most polls only count.
void WindowBackend::Impl::poll() {
  if (pacer.poll()) serve();
}

// At a wake point: read the window's events, wait until the wake point's poll is due, then
// present what the game drew since the last one, so frames are shown evenly spaced. The
// answer to a press or key that cut the last wait short is presented at once instead.
void WindowBackend::Impl::serve() {
  if (!icon_tried) set_icon();
  read_events();
  apply(pad.advance(clock.now()));
  if (wait_while_paused() > 0.0) pacer.restart();
  const bool answering = answer_due;
  if (answering) present();
  answer_due = wait_until_due();
  if (!answering && !answer_due) present();
  pacer.served();
  if (trace) trace->count(pacer.polls(), presents);
}

// Sleeps until the wake point's poll is due, reading events as they come; a press or a key
// ends the wait early (PollPacer::wait_end). The last moments are slept on the clock, which is
// finer than SDL's millisecond timeouts and keeps the wakes, and so the frames, evenly spaced.
// True when input ended it: the game's answer comes with the next wake.
bool WindowBackend::Impl::wait_until_due() {
  constexpr double kClockSleep = 0.002;
  for (;;) {
    const double until = pacer.wait_end(input_pending);
    const double now = clock.now();
    if (now >= until) break;
    if (until - now < kClockSleep) {
      clock.sleep_until(until);
      break;
    }
    wait_for_event(until - kClockSleep / 2);
  }
  const bool answer = input_pending;
  input_pending = false;
  return answer;
}

// Waits for one event until the steady time `until` at most, and handles what came.
void WindowBackend::Impl::wait_for_event(double until) {
  const double ms = std::ceil((until - clock.now()) * 1000.0);
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, static_cast<int>(std::clamp(ms, 1.0, 1e6))) != 0) {
    handle(event);
    read_events();
  }
}

void WindowBackend::Impl::note_input() {
  input_pending = true;
}

void WindowBackend::Impl::read_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) handle(event);
  if (window_lost()) throw ProgramEnd{};  // the display refused to draw in it
}

void WindowBackend::Impl::handle(const SDL_Event& event) {
  present_owed = true;
  if (window_lost(&event)) throw ProgramEnd{};
  switch (event.type) {
    case SDL_QUIT:
      throw ProgramEnd{};
    case SDL_WINDOWEVENT:
      window_event(event.window);
      break;
    case SDL_KEYDOWN:
      note_input();
      key_down(event.key);
      break;
    case SDL_TEXTINPUT:
      note_input();
      for (std::string& key : keys_from_text(event.text.text)) key_queue().push(std::move(key));
      break;
    case SDL_MOUSEMOTION:
      move_pointer(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      note_input();
      mouse_button(event.button, true);
      break;
    case SDL_MOUSEBUTTONUP:
      mouse_button(event.button, false);
      break;
    default:
      pad_event(event);
      break;
  }
}

void WindowBackend::Impl::window_event(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      throw ProgramEnd{};
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised = true;
      break;
    case SDL_WINDOWEVENT_LEAVE:
      pointer_inside = false;
      break;
    case SDL_WINDOWEVENT_ENTER:
      pointer_inside = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      if (!fullscreen()) leaving_fullscreen = false;
      [[fallthrough]];
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_EXPOSED:
      minimised = false;
      full_redraw = true;
      break;
    default:
      break;
  }
}

void WindowBackend::Impl::key_down(const SDL_KeyboardEvent& event) {
  const bool alt = (event.keysym.mod & KMOD_ALT) != 0;
  const KeyDecision decision = decide_key(key_name(event.keysym), alt, event.repeat != 0);
  switch (decision.action) {
    case KeyAction::queue:
      key_queue().push(decision.key);
      break;
    case KeyAction::show_help:
      show_help();
      break;
    case KeyAction::toggle_fullscreen:
      toggle_fullscreen();
      break;
    case KeyAction::take_screenshot:
      take_screenshot();
      break;
    case KeyAction::toggle_sound:
      if (options.toggle_sound) options.toggle_sound();
      break;
    case KeyAction::none:
      break;
  }
}

void WindowBackend::Impl::mouse_button(const SDL_MouseButtonEvent& event, bool down) {
  move_pointer(event.x, event.y);
  ButtonLatch* latch = event.button == SDL_BUTTON_LEFT    ? &left
                       : event.button == SDL_BUTTON_RIGHT ? &right
                                                          : nullptr;
  if (latch == nullptr) return;
  if (down && trace) trace->press();
  if (down) {
    latch->press();
  } else {
    latch->release();
  }
}

// Window coordinates to surface pixels (they differ on high-density displays), then to the
// screen pixel; the system cursor shows over the bars only.
void WindowBackend::Impl::move_pointer(int x, int y) {
  int window_w = 0;
  int window_h = 0;
  SDL_GetWindowSize(window, &window_w, &window_h);
  UnitScale scale_x;
  UnitScale scale_y;
  if (window_w > 0 && window_h > 0 && surface_w > 0 && surface_h > 0) {
    scale_x = {static_cast<double>(surface_w), static_cast<double>(window_w)};
    scale_y = {static_cast<double>(surface_h), static_cast<double>(window_h)};
  }
  const PointerPlace place = place_pointer(layout.image, x, y, scale_x, scale_y);
  pointer = place.tip;
  const int wanted = place.on_image ? SDL_DISABLE : SDL_ENABLE;
  if (wanted != system_cursor) {
    SDL_ShowCursor(wanted);
    system_cursor = wanted;
  }
}

void WindowBackend::Impl::pad_event(const SDL_Event& event) {
  if (!gamepads) return;
  const PadEvent got = gamepads->read(event);
  switch (got.kind) {
    case PadEvent::Kind::control:
      note_input();
      apply(pad.control(got.control, got.down, clock.now()));
      break;
    case PadEvent::Kind::stick:
      pad.stick(got.x, got.y);
      break;
    case PadEvent::Kind::unplugged:
      pad.release_all();
      apply({0, 0, false, true});
      break;
    case PadEvent::Kind::none:
      break;
  }
}

// The pad's pointer moves on the picture and its A button is the left button.
void WindowBackend::Impl::apply(const PadPointer& moved) {
  if (pad_mouse.apply(moved, pointer, left)) pointer_inside = true;
}

bool WindowBackend::Impl::paused() const {
  if (minimised && (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0) return true;
  return options.pause_unfocused && !focused;
}

// Blocks while the window is minimised or, when asked, unfocused, reading its events (closing
// ends the program from here too); returns the seconds spent.
double WindowBackend::Impl::wait_while_paused() {
  if (!minimised && !(options.pause_unfocused && !focused)) return 0.0;
  const double start = clock.now();
  while (paused()) {
    show_paused(!minimised);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 100) != 0) handle(event);
    read_events();
    present();  // an unfocused window is still seen, and may need repainting
  }
  show_paused(false);
  minimised = false;
  full_redraw = true;
  return clock.now() - start;
}

void WindowBackend::Impl::show_paused(bool on) {
  if (on == paused_title) return;
  const std::string title = on ? options.title + " (paused)" : options.title;
  SDL_SetWindowTitle(window, title.c_str());
  paused_title = on;
}

// The help card stays over the picture until a key or a click, neither of which the game sees;
// no poll passes meanwhile, so the game and its clock stand still (a timed wait is lengthened).
void WindowBackend::Impl::show_help() {
  if (options.help.empty()) return;
  const double start = clock.now();
  help_shown = true;
  full_redraw = true;
  present();
  if (trace) trace->help(true);
  for (;;) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, 100) == 0) continue;
    const bool key = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP ||
                     event.type == SDL_TEXTINPUT || event.type == SDL_MOUSEBUTTONUP;
    if ((event.type == SDL_KEYDOWN && event.key.repeat == 0) || event.type == SDL_MOUSEBUTTONDOWN) {
      break;
    }
    if (key) continue;
    handle(event);
    present();
  }
  // The closing key's text comes after its press: it goes as well.
  SDL_PumpEvents();
  SDL_FlushEvent(SDL_TEXTINPUT);
  help_shown = false;
  full_redraw = true;
  present();
  if (trace) trace->help(false);
  suspended_seconds += clock.now() - start;
  input_pending = false;
  pacer.restart();
}

// A wait is no poll: the game stands still, so only the cursor can change the picture.
void WindowBackend::Impl::wait(int seconds) {
  // Keys pressed since the last poll came before the wait: they must not end it.
  read_events();
  key_queue().drop_all();
  present();
  suspended_seconds = 0.0;
  double deadline = clock.now() + seconds;
  while (key_queue().empty()) {
    const double now = clock.now();
    if (now >= deadline) break;
    // What an event changed (the cursor) is shown a frame after the last present at the latest.
    const double next_frame = last_present + 1.0 / kFramesPerSecond;
    wait_for_event(present_owed ? std::min(deadline, std::max(now, next_frame)) : deadline);
    deadline += wait_while_paused() + std::exchange(suspended_seconds, 0.0);
    present_at_most_once_a_frame();
  }
  input_pending = false;
  // A replay cuts the wait at the same millisecond (deadline - seconds: the paused time
  // does not count).
  waited_ticks += ticks_of_wait(seconds, !key_queue().empty(), clock.now() - (deadline - seconds));
  pacer.restart();
}

// The desktop entry's icon, made from the picture the program gives; without one the window
// keeps the system's icon.
void WindowBackend::Impl::set_icon() {
  icon_tried = true;
  if (!options.icon) return;
  constexpr int kIconSize = 64;
  std::vector<std::uint8_t> rgba;
  try {
    const ImageBuffer picture = options.icon();
    IconTile tile{picture.width(), picture.height(),
                  std::vector<std::uint8_t>(picture.bytes.begin() + 4, picture.bytes.end())};
    rgba = icon_rgba(tile, kIconSize);
  } catch (const std::exception&) {
    return;
  }
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), kIconSize, kIconSize, 32,
                                                         kIconSize * 4, SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

void WindowBackend::Impl::present_at_most_once_a_frame() {
  if (present_owed && clock.now() - last_present >= 1.0 / kFramesPerSecond) present();
}

bool WindowBackend::Impl::fullscreen() const {
  return own_fullscreen || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void WindowBackend::Impl::toggle_fullscreen() {
  const bool on = fullscreen();
  note_windowed_size();
  full_redraw = true;
  if (own_fullscreen || !window_manager_present(window)) {
    emulate_fullscreen(!on);
    return;
  }
  if (SDL_SetWindowFullscreen(window, on ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    std::cerr << "cannot switch fullscreen: " << SDL_GetError() << '\n';
  } else if (on) {
    leaving_fullscreen = true;
  }
}

// Borderless fullscreen without a window manager: the window, without its border, covers the
// display it is on, and goes back to its place and size.
void WindowBackend::Impl::emulate_fullscreen(bool on) {
  if (on) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &bounds) != 0) {
      std::cerr << "cannot switch fullscreen: " << SDL_GetError() << '\n';
      return;
    }
    SDL_GetWindowPosition(window, &windowed_x, &windowed_y);
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
  } else {
    SDL_SetWindowSize(window, windowed_w, windowed_h);
    SDL_SetWindowPosition(window, windowed_x, windowed_y);
    SDL_SetWindowBordered(window, SDL_TRUE);
  }
  own_fullscreen = on;
}

// Only a size the window has as a window counts: never the display's while fullscreen, nor
// while the window manager has yet to give the window its own size back.
void WindowBackend::Impl::note_windowed_size() {
  if (fullscreen() || leaving_fullscreen) return;
  SDL_GetWindowSize(window, &windowed_w, &windowed_h);
}

WindowSettings WindowBackend::Impl::settings_now() {
  note_windowed_size();
  return {windowed_w, windowed_h, fullscreen(), options.square_pixels};
}

void WindowBackend::Impl::take_screenshot() {
  const std::string name = save_screenshot(screen, kScreenshotFolder);
  if (name.empty()) {
    std::cerr << "cannot write a screenshot in the folder \"" << kScreenshotFolder << "\"\n";
  } else {
    std::error_code error;
    const std::filesystem::path written = std::filesystem::absolute(name, error);
    std::cout << "screenshot " << (error ? name : written.string()) << '\n' << std::flush;
  }
}

// Sizes the scaler and the colour table to the window surface; true when they changed.
bool WindowBackend::Impl::configure(SDL_Surface* surface) {
  if (surface->w == surface_w && surface->h == surface_h &&
      surface->format->format == surface_format) {
    return false;
  }
  surface_w = surface->w;
  surface_h = surface->h;
  surface_format = surface->format->format;
  if (shadow != nullptr) SDL_FreeSurface(shadow);
  shadow = nullptr;
  if (!scaler_can_write(*surface->format)) {
    shadow = SDL_CreateRGBSurfaceWithFormat(0, surface_w, surface_h, 32, SDL_PIXELFORMAT_XRGB8888);
    if (shadow == nullptr) sdl_failure("cannot make the picture buffer");
  }
  const SDL_PixelFormat* format = (shadow != nullptr ? shadow : surface)->format;
  const auto& palette = vga_palette();
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i] = SDL_MapRGB(format, palette[i].r, palette[i].g, palette[i].b);
  }
  black = SDL_MapRGB(format, 0, 0, 0);
  layout = layout_view(surface_w, surface_h, mode);
  scaler.configure(layout);
  return true;
}

void WindowBackend::Impl::present() {
  if (minimised) return;
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (surface == nullptr) return;
  if (configure(surface)) full_redraw = true;
  // A replay's cursor, or the one the keys lead, shows wherever the player's own pointer is.
  std::optional<ScreenPoint> shown_pointer = replayed_pointer;
  const std::optional<WalkButton> highlight =
      navigator != nullptr ? navigator->highlight() : std::nullopt;
  if (navigator != nullptr && navigator->led_pointer()) {
    const MouseReading led = *navigator->led_pointer();
    shown_pointer = tip_of_driver_position({led.raw_x, led.raw_y});
  }
  const bool cursor_shown = cursor_visible && (shown_pointer || pointer_inside);
  compose_frame(screen, cursor_shown, shown_pointer.value_or(pointer), composed);
  if (highlight) outline_button(composed, *highlight);
  if (help_shown) draw_help(composed, options.help);
  RowFlags changed{};
  const int rows = full_redraw ? kScreenHeight : changed_rows(composed, presented, changed);
  present_owed = false;
  if (rows == 0) return;
  const ColumnSpan columns =
      full_redraw ? ColumnSpan{} : changed_columns(composed, presented, changed);
  draw(surface, full_redraw ? nullptr : &changed, columns);
  presented = composed;
  full_redraw = false;
  ++presents;
  last_present = clock.now();
  if (trace) trace->present(rows, screen);
}

void WindowBackend::Impl::draw(SDL_Surface* surface, const RowFlags* changed, ColumnSpan columns) {
  SDL_Surface* target = shadow != nullptr ? shadow : surface;
  if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
  if (changed == nullptr) SDL_FillRect(target, nullptr, black);
  const ViewRect& image = layout.image;
  auto* origin = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) +
                                                  image.y * target->pitch) +
                 image.x;
  const std::vector<RowSpan> spans =
      scaler.render(composed, table, origin, target->pitch / 4, changed, columns);
  if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);

  std::vector<SDL_Rect> rects;
  if (changed == nullptr) {
    rects.push_back({0, 0, surface_w, surface_h});
  } else {
    const ColumnSpan written = scaler.written_columns();
    for (const RowSpan& span : spans) {
      rects.push_back({image.x + written.first, image.y + span.first, written.end - written.first,
                       span.end - span.first});
    }
  }
  if (shadow != nullptr) {
    for (SDL_Rect rect : rects) SDL_BlitSurface(shadow, &rect, surface, &rect);
  }
  if (SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) != 0) {
    full_redraw = true;
  }
}

WindowBackend::WindowBackend(const WindowOptions& options)
    : impl_(std::make_unique<Impl>(options)) {}

WindowBackend::~WindowBackend() = default;

MouseReading WindowBackend::read_mouse() {
  impl_->poll();
  const ScreenPoint tip = impl_->pointer;
  const DriverPosition at = driver_position_of_tip(tip.column, tip.row);
  return {impl_->left.read(), impl_->right.read(), at.raw_x, at.raw_y};
}

void WindowBackend::show_replayed_pointer(const MouseReading& reading) {
  impl_->replayed_pointer = tip_of_driver_position({reading.raw_x, reading.raw_y});
}

void WindowBackend::show_navigator(KeyboardNavigator* navigator) {
  impl_->navigator = navigator;
  impl_->pad = GamepadTranslator(navigator);
}

void WindowBackend::poll_keys() {
  impl_->poll();
}

void WindowBackend::set_cursor_visible(bool visible) {
  impl_->cursor_visible = visible;
}

void WindowBackend::wait_seconds(int n) {
  if (n > 0) impl_->wait(n);
}

double WindowBackend::clock_seconds() {
  return time_of_day(impl_->start_hundredths, ticks());
}

long long WindowBackend::ticks() const {
  return impl_->pacer.polls() + impl_->waited_ticks;
}

void WindowBackend::show_fatal_error(const std::string& message) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, impl_->options.title.c_str(), message.c_str(),
                           impl_->window);
}

long long WindowBackend::polls() const {
  return impl_->pacer.polls();
}

long long WindowBackend::frames_presented() const {
  return impl_->presents;
}

long long WindowBackend::polls_per_wake() const {
  return impl_->pacer.wake_polls();
}

double WindowBackend::seconds_per_wake() const {
  return impl_->pacer.wake_seconds();
}

double WindowBackend::lead_at_last_wake() const {
  return impl_->pacer.lead();
}

ViewRect WindowBackend::image() const {
  return impl_->layout.image;
}

WindowSettings WindowBackend::settings_at_start() const {
  return impl_->at_start;
}

WindowSettings WindowBackend::settings_now() const {
  return impl_->settings_now();
}

void show_error_box(const std::string& title, const std::string& message) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace dh::sdl
