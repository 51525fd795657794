// Small files and fakes for the shell tests, so that they do not lean on the built art.
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/game_images.h"
#include "tests/support/headless_runs.h"
#include "tests/support/pattern_font.h"
#include "tests/support/stub_backend.h"
#include "tests/support/test_files.h"
#include "toolkit/font.h"
#include "toolkit/platform.h"

namespace dh::shell_test {

// The shared file helpers and pattern font, under the names these tests know them by.
using test::image_file;
using test::pattern_font_file;
using test::read_file;
using test::state_fields;
using test::write_file;
inline void use_pattern_font() {
  test::load_pattern_font();
}

// The header and the first `records` of 24 items.
inline std::string item_file(int records = 24) {
  std::string text = "code,name,grade\r\n";
  for (int i = 1; i <= records; ++i) {
    text += "i" + std::to_string(10 + i) + ",\"item " + std::to_string(i) + "\"," +
            std::to_string(1 + (i - 1) % 6) + "\r\n";
  }
  return text;
}

// Everything start-up reads, made up here: a tile of colour i for tile i, the pattern font,
// the item file and a small logo.
inline void write_start_up_files() {
  fill_tile_file_names();
  for (int i = 0; i < kTileCount; ++i) {
    write_file(tile_file_names[i], image_file(15, 15, static_cast<std::uint8_t>(i + 1)));
  }
  write_file("system1.fnt", pattern_font_file());
  write_file("dhdata.txt", item_file());
  write_file("driftlogo.img", image_file(20, 10, 44));
}

// A backend with no input that records the waits asked of it.
class WaitRecorder : public test::StubBackend {
 public:
  void wait_seconds(int n) override { waits.push_back(n); }

  std::vector<int> waits;
};

}  // namespace dh::shell_test
