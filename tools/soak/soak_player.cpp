#include "tools/soak/soak_player.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/game_state.h"
#include "core/save_load.h"
#include "sector/sector_map.h"
#include "toolkit/buttons.h"
#include "toolkit/screen.h"
#include "toolkit/text.h"
#include "trade/item_table.h"

namespace dh::soak {

namespace {

constexpr std::size_t kTraceLines = 40;

bool is_market(Screen s) {
  return s == Screen::station || s == Screen::moonbase || s == Screen::planet ||
         s == Screen::ship_hangar || s == Screen::weapons_depot || s == Screen::armor_laboratory ||
         s == Screen::engine_shop;
}

// Times an item's grade this gives its price: grade 2 costs 3000 in the hangar and 200 in the
// weapons depot.
double shop_price_factor(Screen s) {
  switch (s) {
    case Screen::ship_hangar:
      return 1500;
    case Screen::weapons_depot:
      return 100;
    case Screen::armor_laboratory:
      return 250;
    case Screen::engine_shop:
      return 500;
    default:
      return 0;
  }
}

// The pointer the game computes from a reading.
int pointer_x(const MouseReading& m) {
  // Two raw columns make one pointer column: the start position 320 gives 159, and 0 gives -1,
  // left of the screen. Code that aims at a region has to invert this.
  return m.raw_x / 2 - 1;
}
int pointer_y(const MouseReading& m) {
  return m.raw_y - 1;
}

// What a clicked label counts as in the coverage: cells and sectors as one each.
std::string label_group(Screen screen, const std::string& label) {
  std::string group = label;
  if (screen == Screen::navigation && label != "cancle") group = "a cell";
  if (screen == Screen::starmap && label != "cancle") group = "a sector";
  return std::string(screen_name(screen)) + ": " + group;
}

std::string key_name(const std::string& key) {
  if (key == kKeyUp) return "up";
  if (key == kKeyDown) return "down";
  if (key == kKeyLeft) return "left";
  if (key == kKeyRight) return "right";
  if (key == kKeyEscape) return "esc";
  if (key == kKeyEnter) return "enter";
  if (key == kKeyBackspace) return "backspace";
  if (key == " ") return "space";
  // The cast keeps bytes above 127 from turning negative, where char is signed, and being taken
  // for control codes.
  if (key.size() == 1 && static_cast<unsigned char>(key[0]) >= 32) return key;
  return "code " + std::to_string(static_cast<unsigned char>(key.empty() ? 0 : key[0]));
}

}  // namespace

// The first match wins, so a ship without hull and food counts as "hull". Fuel is what remains, so
// the answer has a meaning only for a dead ship.
const char* death_cause(const GameState& s) {
  if (s.hp <= 0) return "hull";
  if (s.food <= 0) return "food";
  if (s.crew <= 0) return "crew";
  return "fuel";
}

double VirtualClock::seconds() const {
  return virtual_time_of_day(ticks_);
}

void Trace::add(long long poll, const std::string& what) {
  lines_.push_back("poll " + std::to_string(poll) + ": " + what);
  // Dropping the oldest line keeps the trace at the last 40 events, however many polls a session
  // has.
  if (lines_.size() > kTraceLines) lines_.pop_front();
}

std::string Trace::text() const {
  std::string out;
  for (const std::string& line : lines_) out += "  " + line + "\n";
  return out;
}

// Out of 100: 16 arrows, 8 spaces, 3 Escapes, 4 Enters, 3 Backspaces, 20 digits, 30 letters and 16
// punctuation marks. Without allow_escape a space takes Escape's place, so the number of random
// draws stays the same.
std::string random_key(std::mt19937_64& rng, bool allow_escape) {
  static const std::string kPunctuation = "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
  const int r = std::uniform_int_distribution<int>(0, 99)(rng);
  const auto pick = [&rng](const std::string& from) {
    return std::string(1,
                       from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)]);
  };
  if (r < 16) {
    const std::string* arrows[] = {&kKeyUp, &kKeyDown, &kKeyLeft, &kKeyRight};
    return *arrows[r % 4];
  }
  if (r < 24) return " ";
  if (r < 27) return allow_escape ? kKeyEscape : " ";
  if (r < 31) return kKeyEnter;
  if (r < 34) return kKeyBackspace;
  if (r < 54) return pick("0123456789");
  if (r < 84) return pick("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
  return pick(kPunctuation);
}

GamePlayer::GamePlayer(std::uint64_t seed, long long poll_budget) : SoakPlayer(seed, poll_budget) {}

// Resets what belongs to one run of the program. The counts in clicks_, sector_visits_ and
// kind_arrivals_ stay, as does last_save_version_, so a save file left by an earlier run is not
// checked again.
void GamePlayer::start_run() {
  clock_.restart();
  referee_.start_run();
  // Where the mouse driver puts the pointer after a mode set: the middle of the screen.
  mouse_ = MouseReading{};
  mouse_.raw_x = 320;
  mouse_.raw_y = 100;
  release_next_ = false;
  hold_left_ = idle_left_ = 0;
  drag_pending_ = new_press_ = false;
  pressed_label_.clear();
  screen_ = Screen::none;
  // Makes the first mouse poll identify the screen.
  fresh_ = true;
  queued_.clear();
  title_key_.clear();
  escape_read_on_title_ = false;
  // Copied before game_over_ is cleared, so that the next new game can be counted as one after a
  // game over.
  after_game_over_ = game_over_;
  game_over_ = false;
  ++coverage_.events["program start"];
}

// Death is tested first because it may end the program on any screen. With a living ship the two
// ways out are on the title: an Escape that was read there, or "exit game" as the label last
// pressed.
void GamePlayer::program_ended() {
  if (ship_is_dead(game)) {
    game_over_ = true;
    ++coverage_.events[std::string("game over: ") + death_cause(game)];
    return;
  }
  if (screen_ == Screen::title && escape_read_on_title_) {
    ++coverage_.events["program end: Escape on the title"];
  } else if (screen_ == Screen::title && pressed_label_ == "exit game") {
    ++coverage_.events["program end: exit game"];
  } else {
    throw Violation{std::string("the program ended on the ") + screen_name(screen_) +
                    " with a living ship"};
  }
}

// The common start of both kinds of poll; mouse tells which one. The order matters: the screen
// must be known and entered before the referee sees the poll, and fresh_ is cleared last because
// the steps before still read it.
void GamePlayer::begin_poll(bool mouse) {
  count_poll();
  // Keys reach the queue only from the player and leave it by read_key, one at a time, or with
  // the timed wait they ended.
  if (queued_.size() != key_queue().size()) {
    throw Violation{"the key queue holds " + std::to_string(key_queue().size()) +
                    " keys where the player typed " + std::to_string(queued_.size()) +
                    " that were not read"};
  }
  Screen now = screen_;
  if (!mouse) {
    // Keys are polled on the title and in a scan alone, so telling these two apart is enough.
    now = is_title_registry() ? Screen::title : Screen::scan;
  } else if (fresh_ || screen_ == Screen::scan || screen_ == Screen::none) {
    now = screen_of_registry();
  }
  if (now != screen_) enter_screen(now);
  if (now == Screen::unknown) {
    throw Violation{"a poll on a screen whose regions are none the soak knows"};
  }
  referee_.at_poll({now, mouse, fresh_, false});
  if (referee_.game_started()) start_game_mood();
  // A save is followed by a pause and a redraw, so it is seen at a fresh poll of the command
  // screen: the file is a new one then.
  if (mouse && fresh_ && now == Screen::command) {
    const std::optional<FileVersion> version = file_version("savegame.txt");
    if (version && version != last_save_version_) {
      // Remembered before the check, so one save is verified once.
      last_save_version_ = version;
      verify_save();
    }
  }
  fresh_ = false;
}

// The scan's outcome is counted while screen_ still names the screen being left and before
// start_scan_mood() clears the last key.
void GamePlayer::enter_screen(Screen now) {
  if (screen_ == Screen::scan) {
    ++coverage_.events[last_scan_key_ == kKeyEscape ? "scan left by Escape" : "scan completed"];
  }
  screen_ = now;
  ++coverage_.screens[screen_name(now)];
  if (now == Screen::scan) start_scan_mood();
  if (is_market(now)) visit_clicks_ = 0;
  // The goal is chosen anew on each entry, since the ship and the counts have moved on.
  if (now == Screen::navigation) choose_goal();
  trace_.add(polls_, std::string("enter ") + screen_name(now));
}

// The save just written must load back into the same 45 fields. The real load_game reads it;
// the game and the screen are put back as they were, so play goes on undisturbed.
void GamePlayer::verify_save() {
  const GameState saved = game;
  const Framebuffer picture = dh::screen;
  // While this is set, wait_seconds() neither moves the virtual clock nor types a key, so a pause
  // inside load_game() leaves no trace in the play.
  out_of_band_ = true;
  const bool loaded_ok = load_game();
  const GameState loaded = game;
  out_of_band_ = false;
  // Put back before any check can throw, so a Violation leaves the game as it was played.
  game = saved;
  dh::screen = picture;
  if (!loaded_ok) throw Violation{"the save just written does not load"};
  std::string difference = saved_fields_difference(saved, loaded);
  if (difference.empty()) difference = companion_fields_difference(saved, loaded);
  if (!difference.empty()) throw Violation{"save then load: " + difference};
  // Only a save that passed is remembered by the referee.
  referee_.remember_save(saved);
  ++coverage_.events["save written and loaded back"];
}

MouseReading GamePlayer::read_mouse() {
  begin_poll(true);
  const bool was_down = mouse_.left;
  if (release_next_) {
    mouse_.left = false;
    release_next_ = false;
    const double r = uniform();
    idle_left_ = r < 0.7 ? between(0, 3) : r < 0.95 ? between(4, 200) : between(200, 5000);
  } else if (hold_left_ > 0) {
    if (drag_pending_ && chance(0.2)) {
      // Onto a region while the button stays down: no click may come of it.
      if (const int slot = pick_region(); slot != 0) {
        const ClickRegion& region = click_registry.slots[slot];
        mouse_.raw_x = 2 * (region.x + region.width / 2 + 1);
        mouse_.raw_y = region.y + 5 + 1;
      }
      drag_pending_ = false;
    }
    if (--hold_left_ == 0) mouse_.left = false;
  } else if (idle_left_ > 0) {
    --idle_left_;
  } else {
    decide_mouse();
  }
  new_press_ = mouse_.left && !was_down;
  // A screen whose latch starts at 0 takes a button held into it as a press; so while the
  // button is down any read may be a press.
  if (mouse_.left) {
    fresh_ = true;
    const int slot = hit_test(static_cast<std::int16_t>(pointer_x(mouse_)),
                              static_cast<std::int16_t>(pointer_y(mouse_)));
    pressed_label_ = slot != 0 ? click_registry.slots[slot].label : "";
    if (new_press_) note_click(slot);
  }
  referee_.note_button(mouse_.left);
  // A mouse read with no key read since the last one drops the keys: the screen reads none.
  if (!key_read_since_mouse_) queued_.clear();
  key_read_since_mouse_ = false;
  return mouse_;
}

// Called for new presses only, so a long hold counts as one click. These counts feed novelty(),
// the weights and the choice of goals.
void GamePlayer::note_click(int slot) {
  trace_.add(polls_, std::string("press at (") + std::to_string(pointer_x(mouse_)) + "," +
                         std::to_string(pointer_y(mouse_)) + ") on the " + screen_name(screen_) +
                         (slot != 0 ? ": \"" + pressed_label_ + "\"" : ": no region"));
  if (slot == 0) return;
  ++clicks_[pressed_label_];
  ++coverage_.labels[label_group(screen_, pressed_label_)];
  ++visit_clicks_;
  if (screen_ == Screen::command) {
    ++commands_;
  }
  if (screen_ == Screen::navigation && pressed_label_ != "cancle") {
    // The first three characters hold x and the rest y, so "  3  7" reads as 3 and 7. The range
    // check keeps any other text from indexing the map.
    const int x = std::atoi(pressed_label_.substr(0, 3).c_str());
    const int y = std::atoi(pressed_label_.substr(3).c_str());
    if (x >= 1 && x <= 10 && y >= 1 && y <= 10) {
      const int kind = sector_map.at(x, y);
      if (kind >= 0 && kind < static_cast<int>(kind_arrivals_.size())) ++kind_arrivals_[kind];
    }
  }
  // A sector label such as "2_4" gives column 2 and row 4.
  if (screen_ == Screen::starmap && pressed_label_.size() == 3) {
    const int c = pressed_label_[0] - '0', r = pressed_label_[2] - '0';
    if (c >= 1 && c <= 5 && r >= 1 && r <= 5) ++sector_visits_[c][r];
  }
}

// On the title 83% of decisions click a region, 8% prepare a key, 5% press anywhere and 4% idle.
// Elsewhere about 77% click a region, and holds and drags come to 3.5%.
void GamePlayer::decide_mouse() {
  const double r = uniform();
  if (screen_ == Screen::title) {
    if (r < 0.08) {
      // Only kept here; poll_keys() types it at the next key poll of the title.
      title_key_ = chance(0.3) ? kKeyEscape : random_key(rng_, false);
      idle_left_ = between(1, 5);
    } else if (r < 0.13) {
      press_random_point();
    } else if (r < 0.17) {
      idle_stretch();
    } else {
      click_region();
    }
    return;
  }
  if (r < 0.15) {
    idle_stretch();
  } else if (r < 0.19) {
    press_random_point();
  } else if (r < 0.21) {
    start_hold(false);
  } else if (r < 0.225) {
    start_hold(true);
  } else if (r < 0.232) {
    // A key typed on a screen that reads none: it never reaches the title or a scan.
    push_key(chance(0.03) ? kKeyEscape : random_key(rng_, false));
  } else {
    click_region();
  }
}

// Anywhere the driver can report, odd raw columns included.
void GamePlayer::press_random_point() {
  // Raw columns run to 639 and rows to 199, so the pointer can also land just outside the picture,
  // at -1.
  mouse_.raw_x = static_cast<int>(between(0, 639));
  mouse_.raw_y = static_cast<int>(between(0, 199));
  mouse_.left = true;
  release_next_ = true;
}

// On the navigation screen and the star map 60% of clicks are steered and the rest drawn by
// weight, so that less likely regions are tried too.
void GamePlayer::click_region() {
  int slot = 0;
  if (screen_ == Screen::navigation && goal_x_ != 0 && chance(0.6)) {
    slot = pick_towards_goal();
  } else if (screen_ == Screen::starmap && chance(0.6)) {
    slot = pick_towards_far_sector();
  } else {
    slot = pick_region();
  }
  if (slot == 0) {
    idle_stretch();
    return;
  }
  const ClickRegion& region = click_registry.slots[slot];
  // Mostly the middle. The other points lie strictly inside, which needs a width of at least 2:
  // with 1 the range would run from x + 1 down to x.
  if (chance(0.7) || region.width < 2) {
    press_at(region.x + region.width / 2, region.y + 5);
  } else {
    press_at(static_cast<int>(between(region.x + 1, region.x + region.width - 1)),
             static_cast<int>(between(region.y + 1, region.y + 9)));
  }
}

void GamePlayer::start_hold(bool drag) {
  if (drag || chance(0.3)) {
    press_random_point();
  } else {
    click_region();
  }
  // The helpers above arrange a release at the next read; cancelling it keeps the button down
  // until hold_left_ runs out.
  release_next_ = false;
  if (!mouse_.left) return;  // no region to press: an idle stretch instead
  drag_pending_ = drag;
  hold_left_ = drag ? between(2, 400) : log_between(2, 50000);
}

// Draws a slot in proportion to its weight. With weights 4, 0.6 and 0.35 the total is 4.95; a draw
// of 0.9 makes the target 4.455, slot 1 leaves 0.455, and slot 2 takes it below zero and is
// chosen. Slots count from 1, and 0 means that there is nothing to click.
int GamePlayer::pick_region() {
  const int count = std::clamp<int>(click_registry.button_count, 0, kRegistrySlots);
  double total = 0;
  std::array<double, kRegistrySlots + 1> weights{};
  for (int i = 1; i <= count; ++i) total += weights[i] = weight(click_registry.slots[i].label);
  if (total <= 0) return 0;
  double target = uniform() * total;
  for (int i = 1; i <= count; ++i) {
    if (weights[i] > 0 && (target -= weights[i]) < 0) return i;
  }
  // Reached only if rounding leaves a remainder after the last weight.
  return count;
}

// The nearest cell of the kind (rocks to boss) reached least so far, so that planets and the
// boss are found although few sectors have them.
void GamePlayer::choose_goal() {
  // Stays 0 when the map has no such cell; click_region() then does without a goal.
  goal_x_ = goal_y_ = 0;
  long long fewest = LLONG_MAX;
  int best_distance = INT_MAX;
  for (int y = 1; y <= 10; ++y) {
    for (int x = 1; x <= 10; ++x) {
      const int kind = sector_map.at(x, y);
      if (kind < kSmallRocks || kind > kBoss) continue;
      // A diagonal step counts as one: from (2,3) to (5,4) is 3.
      const int distance = std::max(std::abs(x - game.xcor), std::abs(y - game.ycor));
      const long long arrivals = kind_arrivals_[kind];
      // Fewer arrivals win over a shorter way; distance only breaks a tie.
      if (arrivals < fewest || (arrivals == fewest && distance < best_distance)) {
        fewest = arrivals;
        best_distance = distance;
        goal_x_ = x;
        goal_y_ = y;
      }
    }
  }
}

// The neighbour on the way to the sector entered least (the corners, where the bosses are,
// are otherwise reached seldom).
int GamePlayer::pick_towards_far_sector() {
  // The first sector with the lowest count wins, so with no visits yet the target is 1_1.
  int target_c = 1, target_r = 1;
  long long fewest = LLONG_MAX;
  for (int c = 1; c <= 5; ++c) {
    for (int r = 1; r <= 5; ++r) {
      if (sector_visits_[c][r] < fewest) fewest = sector_visits_[c][r], target_c = c, target_r = r;
    }
  }
  int best = 0, best_distance = INT_MAX;
  for (int i = 1; i <= std::clamp<int>(click_registry.button_count, 0, kRegistrySlots); ++i) {
    const std::string& label = click_registry.slots[i].label;
    if (label.size() != 3 || label[1] != '_') continue;
    // Columns and rows add up: with the target 1_1, the label 2_3 is 1 + 2 = 3 away.
    const int distance = std::abs(label[0] - '0' - target_c) + std::abs(label[2] - '0' - target_r);
    if (distance < best_distance) best = i, best_distance = distance;
  }
  // Without a sector label to follow, the choice falls back to the weights.
  return best != 0 ? best : pick_region();
}

// The reachable cell closest to the goal.
int GamePlayer::pick_towards_goal() {
  int best = 0, best_distance = INT_MAX;
  for (int i = 1; i <= std::clamp<int>(click_registry.button_count, 0, kRegistrySlots); ++i) {
    const std::string& label = click_registry.slots[i].label;
    // Shorter labels cannot hold both coordinates.
    if (label == "cancle" || label.size() < 4) continue;
    const int x = std::atoi(label.substr(0, 3).c_str()), y = std::atoi(label.substr(3).c_str());
    const int distance = std::max(std::abs(x - goal_x_), std::abs(y - goal_y_));
    if (distance < best_distance) best = i, best_distance = distance;
  }
  return best != 0 ? best : pick_region();
}

// Falls slowly with the clicks on a label: 1 for none, 0.5 after 3 and 0.1 after 99, so nothing is
// ever ruled out.
double GamePlayer::novelty(const std::string& label) const {
  const auto found = clicks_.find(label);
  return 1.0 / std::sqrt(1.0 + static_cast<double>(found == clicks_.end() ? 0 : found->second));
}

// How strongly pick_region() favours a label on the current screen. Only the ratios between the
// labels matter; a weight of 0 keeps a label from being drawn.
double GamePlayer::weight(const std::string& label) const {
  switch (screen_) {
    case Screen::title:
      if (label == "new game") return 4;
      if (label == "load game") return referee_.has_save() ? 2.5 : 0.6;
      if (label == "exit game") return 0.35;
      // Regions left by the last game screen: together about one in ten.
      return 0.6 / std::max(1, click_registry.button_count - 3);
    case Screen::command:
      return command_weight(label);
    case Screen::navigation:
      return label == "cancle" ? 0.35 : cell_weight(label);
    case Screen::starmap: {
      if (label == "cancle") return 0.35;
      const int c = label[0] - '0', r = label[2] - '0';
      if (c < 1 || c > 5 || r < 1 || r > 5) return 1;
      return 1.0 / std::sqrt(1.0 + static_cast<double>(sector_visits_[c][r]));
    }
    case Screen::station:
    case Screen::moonbase:
      // A trader sells off most of the hold, so that the planets' dearer items come in reach.
      if (label == "exit market") {
        // Leaving grows likelier with each click, so a visit comes to an end. After 10 clicks the
        // weight is 0.3 + 1.5 = 1.8, but for a trader 0.05 + 0.1 = 0.15.
        return (trader_ ? 0.05 : 0.3) +
               (trader_ ? 0.01 : 0.15) * static_cast<double>(visit_clicks_);
      }
      if (trader_) return label[0] == '-' ? 5.0 : 0.2;
      return novelty(label);
    case Screen::planet:
      return label == "exit planet" ? 0.5 : novelty(label);
    case Screen::ship_hangar:
    case Screen::weapons_depot:
    case Screen::armor_laboratory:
    case Screen::engine_shop:
      return label == "exit market" ? 0.6 : item_weight(label) * novelty(label);
    case Screen::research_lab:
      return label == "exit lab" ? 0.6 : novelty(label);
    default:
      return 1;
  }
}

double GamePlayer::command_weight(const std::string& label) const {
  // A researcher moves less (fewer scans, fewer wrecks) and waits for its research.
  if (label == "navigate") return researcher_ ? 1 : 5;
  if (label == "hyperspace") return researcher_ ? 0.3 : 1.3;
  if (label == "research") return researcher_ ? 2 : 1.1;
  if (label == "save game") return 0.7;
  // Zero until the game has had its share of commands, so games are not cut short at once.
  if (label == "exit") return commands_ >= exit_after_ ? 3 : 0;
  return 0.5;  // cargo bay, crew stats
}

// Steers towards the kinds of cell reached least: rocks, stations, moonbases, planets, boss.
double GamePlayer::cell_weight(const std::string& label) const {
  const int x = std::atoi(label.substr(0, 3).c_str());
  // A label without a second number gives y 0 and so the neutral weight 1.
  const int y = label.size() > 3 ? std::atoi(label.substr(3).c_str()) : 0;
  if (x < 1 || x > 10 || y < 1 || y > 10) return 1;
  const int kind = sector_map.at(x, y);
  if (kind < 0 || kind >= static_cast<int>(kind_arrivals_.size())) return 1;
  return 1.0 / std::sqrt(1.0 + static_cast<double>(kind_arrivals_[kind]));
}

double GamePlayer::item_weight(const std::string& label) const {
  for (int i = 1; i <= kItemCount; ++i) {
    if (item_table.item_name[i] != label) continue;
    const double price = text_to_number(item_table.item_grade[i]) * shop_price_factor(screen_);
    // What the credits do not cover is still tried now and then. A price of 200 counts as covered
    // from 201 credits on.
    return game.credits > price ? 2.5 : 0.3;
  }
  return 1;
}

void GamePlayer::idle_stretch() {
  const double r = uniform();
  if (screen_ == Screen::title) {
    idle_left_ = between(1, 300);  // the title runs no clock: nothing to wait for
  } else if (r < 0.55) {
    idle_left_ = between(1, 40);
  } else if (r < 0.82) {
    idle_left_ = log_between(40, 20000);
  } else if (r < (researcher_ ? 0.8 : screen_ == Screen::command ? 0.9 : 0.96)) {
    idle_left_ = log_between(20000, 500000);
  } else {
    idle_left_ = log_between(500000, 4000000);  // days pass
  }
}

void GamePlayer::push_key(const std::string& key) {
  // Both queues get the key together, since begin_poll() compares their sizes.
  key_queue().push(key);
  queued_.push_back(key);
  trace_.add(polls_, "key " + key_name(key) + " on the " + screen_name(screen_));
}

void GamePlayer::poll_keys() {
  begin_poll(false);
  if (screen_ == Screen::title) {
    if (!title_key_.empty()) push_key(title_key_);
    title_key_.clear();
  } else {
    scan_key();
  }
  const std::string key = queued_.empty() ? std::string() : queued_.front();
  if (!queued_.empty()) queued_.pop_front();
  key_read_since_mouse_ = true;
  if (screen_ == Screen::title && key == kKeyEscape) escape_read_on_title_ = true;
  if (screen_ == Screen::scan) last_scan_key_ = key;
  fresh_ = true;  // the scan may end at this key
}

// Mood 0 gives up the scan with Escape at a poll fixed beforehand, mood 1 plays on, and mood 2
// presses Up far more often.
void GamePlayer::scan_key() {
  ++scan_polls_;
  if (scan_mood_ == 0 && scan_polls_ >= scan_escape_at_) {
    push_key(kKeyEscape);
    // Keeps the Escape from being typed again while it waits to be read.
    scan_escape_at_ = LLONG_MAX;
    return;
  }
  if (next_key_in_ > 0) {
    --next_key_in_;
    return;
  }
  next_key_in_ = between(0, 60);
  const double r = uniform();
  // Taking every draw below 0.5 leaves this mood no Space or Left from the branches below; Up gets
  // 0.5 + 0.13 = 63%.
  if (scan_mood_ == 2 && r < 0.5) {
    push_key(kKeyUp);
  } else if (r < 0.35) {
    push_key(" ");
  } else if (r < 0.5) {
    push_key(kKeyLeft);
  } else if (r < 0.65) {
    push_key(kKeyRight);
  } else if (r < 0.78) {
    push_key(kKeyUp);
  } else if (r < 0.88) {
    push_key(kKeyDown);
  } else {
    push_key(random_key(rng_, false));
  }
}

void GamePlayer::wait_seconds(int n) {
  fresh_ = true;
  if (n <= 0) return;
  queued_.clear();  // keys from before a wait never end it, and the wait takes its own
  key_read_since_mouse_ = false;
  if (out_of_band_) return;
  if (chance(0.01)) {
    // A key pressed during the pause ends it, and the pause takes it: no screen reads it.
    const std::string key = random_key(rng_, false);
    key_queue().push(key);
    trace_.add(polls_, "key " + key_name(key) + " ends a timed wait");
    ++coverage_.events["wait cut short by a key"];
    return;
  }
  clock_.wait(n);
}

// Draws the habits of one game: how many commands before "exit" becomes possible, and whether the
// player trades or researches. Both can be true at once.
void GamePlayer::start_game_mood() {
  commands_ = 0;
  exit_after_ = log_between(3, 400);
  trader_ = chance(0.35);
  researcher_ = chance(0.3);
  if (after_game_over_) ++coverage_.events["new game after a game over"];
  after_game_over_ = false;
}

void GamePlayer::start_scan_mood() {
  const double r = uniform();
  // Of the scans 80% may end by Escape, 12% are mood 1 and 8% mood 2.
  scan_mood_ = r < 0.8 ? 0 : r < 0.92 ? 1 : 2;
  scan_polls_ = 0;
  // Half of these fall at or below about poll 316, the square root of 100000; the rest reach far
  // into the scan.
  scan_escape_at_ = scan_mood_ == 0 ? log_between(1, 100000) : LLONG_MAX;
  next_key_in_ = 0;
  last_scan_key_.clear();
}

// Spreads the draws evenly over the orders of magnitude: between 10 and 1000 as many fall below
// 100 as above. lo must be greater than zero, as its logarithm is taken.
long long GamePlayer::log_between(double lo, double hi) {
  const double v =
      std::exp(std::uniform_real_distribution<double>(std::log(lo), std::log(hi))(rng_));
  return static_cast<long long>(std::llround(v));
}

}  // namespace dh::soak
