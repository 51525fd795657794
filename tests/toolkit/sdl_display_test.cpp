// Choosing the display before SDL is asked, and the one line a player reads when there is none
// or the one named cannot be reached.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "tests/support/test_files.h"
#include "tests/support/test_support.h"
#include "toolkit/sdl/sdl_display.h"

namespace dh::sdl {
namespace {

using Variables = std::map<std::string, std::string>;

Environment environment_of(const Variables& variables) {
  return [&variables](const char* name) -> const char* {
    const auto found = variables.find(name);
    return found == variables.end() ? nullptr : found->second.c_str();
  };
}

TEST(SdlDisplayTest, TheDisplayNamedChoosesTheDriver) {
  const struct {
    Variables variables;
    const char* driver;
    bool missing;
  } cases[] = {
      {{{"DISPLAY", ":0"}}, "x11", false},
      {{{"WAYLAND_DISPLAY", "wayland-0"}}, "wayland", false},
      {{{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}}, "", false},  // SDL chooses
      {{{"SDL_VIDEODRIVER", "dummy"}}, "", false},                         // asked for by name
      {{{"DISPLAY", ""}}, "", true},
      {{}, "", true},
  };
  for (const auto& c : cases) {
    const DisplayPlan plan = plan_display(environment_of(c.variables));
    EXPECT_EQ(plan.video_driver, c.driver);
    EXPECT_EQ(!plan.missing.empty(), c.missing);
  }
}

TEST(SdlDisplayTest, AnUnreachableDisplayIsNamed) {
  const Variables x11{{"DISPLAY", ":77"}};
  const std::string said =
      unreachable_display(plan_display(environment_of(x11)), environment_of(x11));
  EXPECT_NE(said.find("\":77\""), std::string::npos) << said;
  const Variables wayland{{"WAYLAND_DISPLAY", "wayland-9"}};
  EXPECT_NE(unreachable_display(plan_display(environment_of(wayland)), environment_of(wayland))
                .find("\"wayland-9\""),
            std::string::npos);
}

// What the game itself prints, with only the display variables changed (and a sanitized
// build's leak report of libdbus under SDL's failed start left out: it is not the player's).
std::string game_says(const std::string& display_variables) {
  const std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u "
      "XDG_RUNTIME_DIR ASAN_OPTIONS=detect_leaks=0 " +
      display_variables + " '" + DH_BINARY_DIR + "/game' 2>&1";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    EXPECT_NE(pclose(pipe), 0) << "the game must fail without a display";
  }
  return out;
}

TEST(SdlDisplayTest, TheGameSaysInOneLineThatThereIsNoDisplay) {
  test::TempWorkDir dir(false);
  const std::string none = game_says("");
  EXPECT_EQ(none, plan_display([](const char*) -> const char* { return nullptr; }).missing + "\n");

  // No X server listens on display 12345 of this machine.
  const std::string unreachable = game_says("DISPLAY=:12345.0");
  EXPECT_NE(unreachable.find("\":12345.0\""), std::string::npos) << unreachable;
  EXPECT_EQ(unreachable.find('\n'), unreachable.size() - 1) << "one line: " << unreachable;
  EXPECT_EQ(test::file_count("."), 0u) << "a game that could not start leaves no trace";
}

}  // namespace
}  // namespace dh::sdl
