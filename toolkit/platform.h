// Keyboard, time, randomness and program end, and the backend that provides them.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>

namespace dh {

// Thrown to end the program; main catches it so the backend shuts down cleanly.
struct ProgramEnd {};

// A missing, short or malformed data file, or an image that does not fit its place.
// The message names the file (and the line, where there is one).
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Position and buttons as the game reads them from its mouse: raw_x in two units
// per pixel column, raw_y in pixel rows (the window's mapping: toolkit/window/pointer.h).
struct MouseReading {
  bool left = false;
  bool right = false;
  int raw_x = 0;
  int raw_y = 0;
  bool operator==(const MouseReading&) const = default;
};

// Where the mouse driver puts the pointer after a mode set: the middle of the screen.
inline constexpr MouseReading kPointerAtStart{false, false, 320, 100};

// Keys waiting to be read: "\x1b" Escape, "\r" Enter, "\b" Backspace, " ", typed characters,
// and two-character extended keys (code 0 then 72 up, 75 left, 77 right, 80 down, 15 Shift+Tab).
// A key counts once, and only where it is read: the queue holds at most kKeyQueueCapacity keys
// (a key pressed while it is full is lost), and the keys of a screen that reads none are
// dropped at its mouse reads (note_mouse_read); timed waits drop theirs (wait_seconds).
inline constexpr std::size_t kKeyQueueCapacity = 16;

class KeyQueue {
 public:
  // Sees each pushed key first; a key it takes (returns true for) is never queued. The platform's
  // own controls use it, so a key they answer is neither read by the game nor recorded.
  using Filter = std::function<bool(const std::string&)>;
  void set_filter(Filter filter) { filter_ = std::move(filter); }
  // False when the queue is full: the key is lost. A key the filter takes counts as queued.
  bool push(std::string key);
  bool push_unfiltered(std::string key);
  bool empty() const { return keys_.empty(); }
  std::string pop();
  // Empties the queue and forgets what was read (a fresh start).
  void clear();
  // Empties the queue of keys that will never be read; they count in dropped().
  void drop_all();
  long long dropped() const { return dropped_; }
  std::size_t size() const { return keys_.size(); }
  const std::string& at(std::size_t i) const { return keys_.at(i); }
  // Removes and returns the keys from position `first` on (those queued since it was the size).
  std::deque<std::string> take_from(std::size_t first);
  // A screen that reads keys reads them between two mouse reads (the title reads both); a
  // mouse read with no key read since the last one is a screen that reads none, and its keys
  // are dropped.
  void note_key_read() { key_read_ = true; }
  void note_mouse_read();
  void note_wait() { key_read_ = false; }

 private:
  std::deque<std::string> keys_;
  long long dropped_ = 0;
  bool key_read_ = false;
  Filter filter_;
};

extern const std::string kKeyUp, kKeyDown, kKeyLeft, kKeyRight, kKeyEscape, kKeyEnter,
    kKeyBackspace, kKeyTab, kKeyBackTab;

// What a window or a script provides. Each mouse read and each key read is one poll, at which
// a backend paces, shows the screen and reads its events.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual MouseReading read_mouse() = 0;  // one poll
  virtual void poll_keys() = 0;           // one poll; may push into key_queue()
  virtual void set_cursor_visible(bool visible) = 0;
  // Returns after n seconds, or as soon as a key is waiting (the queue is empty as it begins);
  // the platform's wait_seconds decides what becomes of the key.
  virtual void wait_seconds(int n) = 0;
  virtual double clock_seconds() = 0;  // seconds since midnight
  // Virtual time since the start in ticks (toolkit/virtual_clock.h): one a poll, and 120,000 a
  // second of timed waiting; the clock reads the start time of day plus this.
  virtual long long ticks() const = 0;
  virtual void show_fatal_error(const std::string& message) = 0;
  // How many of the next polls the backend vouches read nothing new: each mouse reading the
  // same as the last one read, and no key. 0 where it cannot tell (it then serves no window
  // and reads no event at any of them).
  virtual long long quiet_polls_ahead() { return 0; }
  // Counts n of them (at most quiet_polls_ahead()) as polls, without serving the window.
  virtual void pass_quiet_polls(long long n) { (void)n; }
  // Lets up to n of them (at most quiet_polls_ahead()), a whole multiple of step, pass as they
  // fall due and returns how many passed: a backend that can sleeps through them and wakes on
  // input, counting only the polls due by then. The default passes them all at once.
  virtual long long rest_quiet_polls(long long n, long long step) {
    const long long passed = n / step * step;
    pass_quiet_polls(passed);
    return passed;
  }
};

// The backend of this run. Until one is installed a quiet one serves: no input, no time.
void install_backend(Backend* backend);
Backend& backend();
KeyQueue& key_queue();

// read_key does not wait: the empty text when no key is waiting.
std::string read_key();
// One poll of the mouse, as the screens read it; the keys of a screen that reads none go.
MouseReading read_mouse();
// Returns after n seconds or as soon as a key is pressed. Keys pressed before it began are
// dropped as it begins, so no wait ends on an old key; the key that ends it (and any that
// came with it) is taken with it, so it ends nothing else.
void wait_seconds(int seconds);
// The same, but the key that ends it stays queued for the next read_key (the map maker's
// messages: its key loop handles the key that cut a message short).
void wait_seconds_keeping_key(int seconds);
double clock_seconds();  // to the hundredth of a second

// A wait loop whose pass, when it reads nothing new, changes nothing but counts may let such
// passes go at once: the polls the backend vouches read nothing new (none while a key waits),
// which rest_quiet_polls lets pass (the backend may sleep through them,
// Backend::rest_quiet_polls) and answers how many did, a whole multiple of step. The game then
// is where the same passes, polled one by one, would have left it, in fewer turns of the
// processor.
long long quiet_polls_ahead();
long long rest_quiet_polls(long long n, long long step = 1);

// Uniform in [0, 1); the same sequence in every run until the first reseed.
double random_unit();
void reseed_random(double seed);
void reset_random();  // back to the start-of-run sequence (for tests)

[[noreturn]] void end_program();

}  // namespace dh
