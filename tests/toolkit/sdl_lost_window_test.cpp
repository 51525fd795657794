// How the window program ends when its window is taken away, and when it is told to end
// while an error message box is shown: on a real X display (Xvfb), skipped without one.
#include <gtest/gtest.h>

#include "tests/support/xvfb_display.h"

#if defined(DH_WATCH_X11)
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "toolkit/platform.h"
#include "toolkit/sdl/sdl_backend.h"

namespace dh::sdl {
namespace {

void use_display(const std::string& name) {
  setenv("DISPLAY", name.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
}

// Destroys the program's window from another connection, as `xdotool windowclose` does.
void destroy_window_behind_its_back(const std::string& display_name) {
  SDL_Window* window = nullptr;
  for (Uint32 id = 1; id < 100 && window == nullptr; ++id) window = SDL_GetWindowFromID(id);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) std::_Exit(3);
  Display* other = XOpenDisplay(display_name.c_str());
  if (other == nullptr) std::_Exit(4);
  XDestroyWindow(other, info.info.x11.window);
  XSync(other, False);
  XCloseDisplay(other);
}

TEST(SdlLostWindowTest, ADestroyedWindowEndsTheProgramLikeAClose) {
  test::XvfbDisplay display;
  if (!display.available()) GTEST_SKIP() << "Xvfb is not installed";
  EXPECT_EXIT(
      {
        alarm(20);  // a program left waiting without its window fails the test
        use_display(display.name());
        // _Exit: the status alone is the answer (a lost window leaves SDL's memory, and a
        // sanitizer's leak report, to the end of the process).
        std::_Exit(run_in_window(WindowOptions{}, [&] {
          destroy_window_behind_its_back(display.name());
          for (;;) backend().read_mouse();
        }));
      },
      testing::ExitedWithCode(0), "");
}

TEST(SdlLostWindowTest, SigtermEndsTheProgramWhileAnErrorBoxIsShown) {
  test::XvfbDisplay display;
  if (!display.available()) GTEST_SKIP() << "Xvfb is not installed";
  int errors[2];
  ASSERT_EQ(pipe(errors), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(errors[0]);
    dup2(errors[1], STDERR_FILENO);
    use_display(display.name());
    std::_Exit(run_in_window(WindowOptions{}, [] { throw DataError("tiles.img: damaged"); }));
  }
  close(errors[1]);
  // The message goes to standard error just before the box is shown.
  std::string said;
  char c = 0;
  while (said.find("tiles.img: damaged\n") == std::string::npos && read(errors[0], &c, 1) == 1) {
    said += c;
  }
  close(errors[0]);
  ASSERT_NE(said.find("tiles.img: damaged"), std::string::npos) << said;
  kill(child, SIGTERM);

  int status = 0;
  pid_t ended = 0;
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while ((ended = waitpid(child, &status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() < limit) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (ended == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    FAIL() << "the program did not end while its error box was shown";
  }
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);  // the status of the failure it was showing
}

}  // namespace
}  // namespace dh::sdl

#endif
