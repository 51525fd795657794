#include "tools/soak/soak_mapmaker.h"

#include <utility>

#include "toolkit/text_screen.h"
#include "tools/soak/soak_referee.h"

namespace dh::soak {

// Built once and shared; pick_coordinate() takes its range from the size, so entries can be added
// freely.
const std::vector<std::string>& hostile_names() {
  static const std::vector<std::string> names{
      "../x",
      "a/b",
      "..",
      "/tmp/x",
      "..\\x",
      "c:x",
      ".",
      "./",
      "~",
      "*",
      "?",
      "a b",
      "",
      " ",
      "-1",
      "1e5",
      "3.5",
      "\"q\"",
      "'",
      "%s%n",
      "$HOME",
      "`ls`",
      "|cat",
      ">x",
      "x\x01y",
      "\t",
      "\x7f",
      "\xC4\xF9",
      "\x1b[2J",
      "nul",
      "CON",
      "../../../../etc/passwd",
      "/",
      std::string(60, '9'),
      std::string(200, 'a'),
      std::string(5000, '/'),
  };
  return names;
}

MapMakerPlayer::MapMakerPlayer(std::uint64_t seed, long long poll_budget,
                               std::function<void()> check_files)
    : SoakPlayer(seed, poll_budget), check_files_(std::move(check_files)) {}

// Coverage and the random generator carry on from run to run. The program's key queue is not
// emptied here: it must already be empty, or the size check in poll_keys() throws.
void MapMakerPlayer::start_run() {
  clock_.restart();
  queued_.clear();
  last_read_.clear();
  idle_left_ = 0;
  files_check_pending_ = false;
  ++coverage_.events["map maker start"];
}

void MapMakerPlayer::program_ended() {
  if (last_read_ != "e" && last_read_ != kKeyEscape) {
    throw Violation{"the map maker ended after the key \"" + last_read_ + "\""};
  }
  ++coverage_.events[last_read_ == "e" ? "map maker end: e" : "map maker end: Escape"];
}

MouseReading MapMakerPlayer::read_mouse() {
  throw Violation{"the map maker read the mouse"};
}

void MapMakerPlayer::poll_keys() {
  count_poll();
  if (text_screen.row < 1 || text_screen.row > kTextRows || text_screen.column < 1 ||
      text_screen.column > kTextColumns + 1) {
    throw Violation{"the text cursor is off the screen at row " + std::to_string(text_screen.row) +
                    ", column " + std::to_string(text_screen.column)};
  }
  if (queued_.empty() && typed_ahead_.empty()) {
    // Everything typed has been read, so a save asked for has been carried out.
    if (files_check_pending_) check_files_();
    files_check_pending_ = false;
    if (idle_left_ > 0) {
      --idle_left_;
    } else {
      decide();
    }
  }
  feed_queue();
  if (queued_.size() != key_queue().size()) {
    throw Violation{"the key queue holds " + std::to_string(key_queue().size()) +
                    " keys where the typist typed " + std::to_string(queued_.size())};
  }
  last_read_ = queued_.empty() ? std::string() : queued_.front();
  if (!queued_.empty()) queued_.pop_front();
}

void MapMakerPlayer::wait_seconds(int n) {
  if (n <= 0) return;
  queued_.clear();  // keys typed before a message never end it: the wait drops them
  if (uniform() < 0.1) {
    push(random_key(rng_, false));  // a key ends the wait and is read next
    feed_queue();
    return;
  }
  clock_.wait(n);
}

void MapMakerPlayer::decide() {
  const double r = uniform();
  if (r < 0.3) {
    idle_left_ = between(1, 3000);
    return;
  }
  const double a = uniform();
  if (a < 0.38) {
    const std::string* arrows[] = {&kKeyUp, &kKeyDown, &kKeyLeft, &kKeyRight};
    push(*arrows[between(0, 3)]);
  } else if (a < 0.60) {
    push(std::string(1, static_cast<char>('0' + between(0, 9))));
  } else if (a < 0.63) {
    push("x");
  } else if (a < 0.70) {
    push(random_key(rng_, false));
  } else if (a < 0.78) {
    type_name("n");
  } else if (a < 0.86) {
    type_name("l");
  } else if (a < 0.95) {
    push("s");
    // The check waits until the queue has run dry, when the program has read the "s" and polls
    // again.
    files_check_pending_ = true;
    ++coverage_.events["map maker: save"];
  } else if (a < 0.953) {
    push(uniform() < 0.5 ? "e" : kKeyEscape);
  } else {
    push(uniform() < 0.5 ? kKeyEnter : kKeyBackspace);
  }
}

// A command letter, then the two coordinates, each ended by Enter (sometimes with a
// correction by Backspace first).
void MapMakerPlayer::type_name(const std::string& command) {
  push(command);
  for (int i = 0; i < 2; ++i) {
    if (uniform() < 0.1) {
      // Two characters, then two Backspaces to match them.
      push_text("9z");
      push(kKeyBackspace);
      push(kKeyBackspace);
    }
    push_text(pick_coordinate());
    push(kKeyEnter);
  }
  ++coverage_.events[command == "n" ? "map maker: new map" : "map maker: load map"];
}

// Gives a digit from 1 to 5 in 55% of cases, a fifth of them padded with a space, a number up to
// 99 in 10%, a hostile name in 25% and random bytes in 10%.
std::string MapMakerPlayer::pick_coordinate() {
  const double r = uniform();
  if (r < 0.55) {
    const std::string digit(1, static_cast<char>('1' + between(0, 4)));
    const double pad = uniform();
    return pad < 0.8 ? digit : pad < 0.9 ? " " + digit : digit + " ";
  }
  if (r < 0.65) return std::to_string(between(0, 99));
  ++coverage_.events["map maker: hostile name typed"];
  if (r < 0.9)
    return hostile_names()[static_cast<std::size_t>(between(0, hostile_names().size() - 1))];
  std::string garbage;
  const long long length = between(1, 50);
  // Starts at 1, so no zero byte is typed, but control characters are.
  for (long long i = 0; i < length; ++i) garbage += static_cast<char>(between(1, 255));
  return garbage;
}

void MapMakerPlayer::push(const std::string& key) {
  typed_ahead_.push_back(key);
}

// A typist types faster than one key a poll; the keys go into the buffer as it has room.
void MapMakerPlayer::feed_queue() {
  while (!typed_ahead_.empty() && key_queue().size() < kKeyQueueCapacity) {
    const std::string key = std::move(typed_ahead_.front());
    typed_ahead_.pop_front();
    key_queue().push(key);
    queued_.push_back(key);
    trace_.add(
        polls_,
        "key code " + std::to_string(static_cast<unsigned char>(key.empty() ? 0 : key[0])) +
            (key.size() == 2 ? "+" + std::to_string(static_cast<unsigned char>(key[1])) : ""));
  }
}

void MapMakerPlayer::push_text(const std::string& text) {
  for (const char c : text) push(std::string(1, c));
}

}  // namespace dh::soak
