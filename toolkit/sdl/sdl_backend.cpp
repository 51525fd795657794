#include "toolkit/sdl/sdl_backend.h"

#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>

#include "toolkit/keyboard_nav.h"
#include "toolkit/play_dir.h"
#include "toolkit/play_dir_lock.h"
#include "toolkit/sdl/sdl_display.h"
#include "toolkit/sdl/sdl_run.h"
#include "toolkit/sdl/sdl_window.h"

namespace dh {

namespace sdl {

namespace {

[[noreturn]] void end_failed_program(int) {
  std::_Exit(1);
}

// SDL turns SIGINT and SIGTERM into a quit event, which an error message box never reads: from
// here on they end the program, whose status is already that of a failure.
void end_on_termination_signals() {
  std::signal(SIGINT, end_failed_program);
  std::signal(SIGTERM, end_failed_program);
}

int fail(Backend& backend, const std::string& message, std::ostream& errors) {
  end_on_termination_signals();
  errors << message << std::endl;
  backend.show_fatal_error(message);
  return 1;
}

}  // namespace

int run_program(Backend& backend, const std::function<void()>& program, std::ostream& errors) {
  install_backend(&backend);
  int status = 0;
  try {
    program();
  } catch (const ProgramEnd&) {
    status = 0;
  } catch (const DataError& error) {
    status = fail(backend, error.what(), errors);
  } catch (const std::exception& error) {
    status = fail(backend, std::string("internal error: ") + error.what(), errors);
  } catch (...) {
    status = fail(backend, "internal error: unknown exception", errors);
  }
  install_backend(nullptr);
  return status;
}

}  // namespace sdl

int run_in_window(const WindowOptions& chosen, const std::function<void()>& program) {
  try {
    sdl::VideoSession video;
    sdl::AudioSession audio(chosen.sound, std::cerr);
    WindowOptions options = chosen;
    options.toggle_sound = [&audio] { audio.toggle_mute(); };
    sdl::WindowBackend window(options);
    // A replay plays the recorded clicks; the keys walk the buttons only in a session played.
    std::optional<KeyboardNavigator> navigator;
    if (!chosen.session.replay_file) navigator.emplace(window, chosen.way_back);
    if (navigator) window.show_navigator(&*navigator);
    Backend& played = navigator ? static_cast<Backend&>(*navigator) : window;
    std::unique_ptr<Backend> session = session_backend(
        played, chosen.session,
        [&window](const MouseReading& reading) { window.show_replayed_pointer(reading); });
    install_sound_output(&audio);
    const int status = sdl::run_program(*session, program, std::cerr);
    install_sound_output(nullptr);
    session.reset();  // the recording's last lines are written before the window closes
    window.show_navigator(nullptr);
    if (chosen.on_close) chosen.on_close(window.settings_at_start(), window.settings_now());
    return status;
  } catch (const sdl::NoDisplay& error) {
    // Nowhere to show a box: one line for the player.
    std::cerr << error.what() << std::endl;
    return 1;
  } catch (const std::exception& error) {
    // No window could be opened: say so wherever possible.
    sdl::end_on_termination_signals();
    std::cerr << error.what() << std::endl;
    sdl::show_error_box(chosen.title, error.what());
    return 1;
  }
}

int run_in_play_dir(const Launch& launch, WindowOptions options,
                    const std::function<void()>& program) {
  std::optional<std::filesystem::path> entered;
  std::optional<PlayDirLock> lock;  // held until the recording's last line is written
  options.session.play_dir = [&entered] { return entered; };
  return run_in_window(options, [&] {
    const bool replaying = launch.options.replay.has_value();
    const std::filesystem::path dir = enter_play_dir(session_play_dir(launch.play_dir, replaying));
    // A second copy ends here, before it has touched the first one's files.
    lock = claim_play_dir(dir, launch.program);
    entered = dir;
    program();
  });
}

}  // namespace dh
