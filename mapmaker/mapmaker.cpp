#include "mapmaker/mapmaker.h"

#include "core/map_file.h"
#include "core/sector.h"
#include "toolkit/files.h"
#include "toolkit/platform.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"
#include "toolkit/text_screen.h"

namespace dh {

namespace {

const std::string kCredit = "sector charts by the drifthaul crew";
const std::string kHorizontalLine(39, '\xC4');

void print_at(int row, int column, const std::string& text) {
  text_locate(row, column);
  text_print(text);
}

}  // namespace

void mapmaker_notice(const std::string& text) {
  text_colour(12);
  print_at(4, 5, std::string(35, ' '));
  print_at(4, 5, text);
}

namespace {

// A message on row 4 that stays until the next drawing of the screen.
void row4_message(const std::string& text) {
  mapmaker_notice(text);
  wait_seconds_keeping_key(2);
}

void draw_cell_value(int column, int row, std::int16_t value) {
  text_locate(row + 6, column + 6);
  if (value >= 1 && value <= 9) {
    text_colour(value);
    text_print(std::to_string(value));
  } else {
    // A value of no tile kind the editor can type still takes one column only.
    text_colour(15);
    text_print("#");
  }
}

void draw_screen(MapMakerState& state) {
  static const char* const kLegend[10] = {"",
                                          "     (0) Blank",
                                          "     (1) Stars",
                                          "     (2) Small Rocks",
                                          "     (3) Moonbase",
                                          "     (4) Planet",
                                          "     (5) Space Station",
                                          "     (6) Large Rocks",
                                          "     (7) Boss",
                                          ""};
  text_colour(14);
  print_at(4, 5, "Map:" + state.map_name + std::string(20, ' '));
  text_colour(1);
  print_at(18, 5, "Current X:");
  text_print_number(static_cast<std::int16_t>(state.x));
  text_print("Y");
  text_print_number(static_cast<std::int16_t>(state.y));
  text_colour(15);
  print_at(5, 5, " x1234567890     Tile");
  print_at(6, 5, "y");
  for (int row = 1; row <= 10; ++row) {
    print_at(row + 6, 5,
             std::to_string(row % 10) + " " + std::string(10, '\xF9') + kLegend[row - 1]);
  }
  print_at(19, 1, kHorizontalLine);
  print_at(22, 1, "    (N)ew Map File      (S)ave Map");
  print_at(23, 1, "    (L)oad Map File     (E)xit");
  for (int column = 1; column <= 10; ++column) {
    for (int row = 1; row <= 10; ++row) {
      if (state.cell(column, row) != 0) draw_cell_value(column, row, state.cell(column, row));
    }
  }
  text_colour(14);
  print_at(state.y + 6, state.x + 6, "X");
  text_colour(15);
}

// Asks for the two coordinates on row 4 and builds the name; "" after a refusal.
std::string ask_map_name(const std::string& verb) {
  text_colour(15);
  text_locate(4, 5);
  const std::string x = text_input(verb + " Map: Xcord");
  text_locate(4, 5);
  const std::string y = text_input(verb + " Map: Ycord");
  const std::string name = map_file_name(x, y);
  if (name.empty()) row4_message("not a usable map name");
  return name;
}

// True for the names of the 5x5 sectors, the only maps the game opens.
bool the_game_plays(const std::string& name) {
  return Sector::from_file_name(name).has_value();
}

// Any plain name is kept (a map author may want spare files), but a name the game never opens
// is pointed out.
void new_map(MapMakerState& state) {
  const std::string name = ask_map_name("New");
  if (name.empty()) return;
  state.map_name = name;
  if (!the_game_plays(name)) row4_message("note: the game plays only 1 to 5");
}

void load_map(MapMakerState& state) {
  const std::string name = ask_map_name("Load");
  if (name.empty()) return;
  try {
    const SectorMap loaded = read_sector_map(name);
    state.cells = loaded.cells;
    state.map_name = name;
  } catch (const DataError&) {
    row4_message(find_file(name) ? "map damaged, not loaded" : "no such map");
  }
}

void save_map(MapMakerState& state) {
  if (state.map_name.empty()) {
    row4_message("name the map first (N)");
    return;
  }
  std::string written;
  try {
    RecordWriter writer(state.map_name);
    // The file the game will read for this name, which may be spelt in another letter case.
    written = writer.target().filename().string();
    writer.printed_line(std::string(19, '-') + "drifthaul version 1 map maker : " + kCredit);
    for (int row = 1; row <= 10; ++row) {
      for (int column = 1; column <= 10; ++column) writer.printed_number(state.cell(column, row));
    }
    writer.commit();
  } catch (const DataError&) {
    row4_message("save failed, map kept");
    return;
  }
  // The colour the last drawing of the screen left.
  text_colour(15);
  print_at(4, 5, std::string(35, ' '));
  print_at(4, 5, "Map Saved " + written);
  wait_seconds_keeping_key(2);
}

// Arrow keys move the cursor while it is not at that edge.
bool move_cursor(MapMakerState& state, const std::string& key) {
  if (key == kKeyRight && state.x != 10) return ++state.x, true;
  if (key == kKeyLeft && state.x != 1) return --state.x, true;
  if (key == kKeyDown && state.y != 10) return ++state.y, true;
  if (key == kKeyUp && state.y != 1) return --state.y, true;
  return false;
}

}  // namespace

std::string map_file_name(const std::string& x, const std::string& y) {
  const std::string column = trim(x);
  if (column.empty() || y.empty()) return "";
  const std::string name = "dh" + column + "_" + y + ".map";
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 32 || c == 127 || c == '/' || c == '\\' || c == ':') {
      return "";
    }
  }
  if (name.find("..") != std::string::npos) return "";
  return name;
}

void run_mapmaker() {
  // Like the game's font, the text font must be whole: a short one draws a black screen.
  require_whole_file(kTextFontFile, kTextFontBytes);
  load_text_font(kTextFontFile);
  clear_screen();
  text_clear();
  text_colour(10);
  text_print("Drifthaul v1 Map Maker", true);
  text_print("editing the sectors of the drifthaul map", true);
  text_colour(15);
  text_print(kHorizontalLine, true);
  MapMakerState state;
  draw_screen(state);
  for (;;) {
    const std::string key = read_key();
    if (key.empty()) continue;
    if (key == "x" || move_cursor(state, key)) {
      draw_screen(state);
    } else if (key == kKeyEscape || key == "e") {
      end_program();
    } else if (key == "n") {
      new_map(state);
      draw_screen(state);
    } else if (key == "l") {
      load_map(state);
      draw_screen(state);
    } else if (key == "s") {
      save_map(state);
      draw_screen(state);
    } else {
      state.cell(state.x, state.y) = round16(text_to_number(key));
      draw_screen(state);
    }
  }
}

}  // namespace dh
