#include "toolkit/platform.h"
#include "toolkit/virtual_clock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace dh {

const std::string kKeyUp("\0H", 2);
const std::string kKeyDown("\0P", 2);
const std::string kKeyLeft("\0K", 2);
const std::string kKeyRight("\0M", 2);
const std::string kKeyEscape("\x1b");
const std::string kKeyEnter("\r");
const std::string kKeyBackspace("\b");
const std::string kKeyTab("\t");
const std::string kKeyBackTab("\0\x0f", 2);

bool KeyQueue::push(std::string key) {
  if (filter_ && filter_(key)) return true;
  return push_unfiltered(std::move(key));
}

bool KeyQueue::push_unfiltered(std::string key) {
  if (keys_.size() >= kKeyQueueCapacity) return false;
  keys_.push_back(std::move(key));
  return true;
}

void KeyQueue::clear() {
  keys_.clear();
  key_read_ = false;
}

void KeyQueue::drop_all() {
  dropped_ += static_cast<long long>(keys_.size());
  keys_.clear();
}

void KeyQueue::note_mouse_read() {
  if (!key_read_) drop_all();
  key_read_ = false;
}

std::string KeyQueue::pop() {
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

std::deque<std::string> KeyQueue::take_from(std::size_t first) {
  std::deque<std::string> taken;
  while (keys_.size() > first) {
    // Moving from back to front keeps the order: with a, b, c, d and first 2, d then c move,
    // giving c, d.
    taken.push_front(std::move(keys_.back()));
    keys_.pop_back();
  }
  return taken;
}

namespace {

// Serves until a real backend is installed: no input, and time that stands still.
class QuietBackend : public Backend {
 public:
  MouseReading read_mouse() override { return {}; }
  void poll_keys() override {}
  void set_cursor_visible(bool) override {}
  void wait_seconds(int) override {}
  double clock_seconds() override { return static_cast<double>(kStartSeconds); }
  long long ticks() const override { return 0; }
  void show_fatal_error(const std::string&) override {}
};

QuietBackend quiet_backend;
Backend* current_backend = &quiet_backend;
KeyQueue keys;

// A 64-bit linear congruential generator: fixed start, reseedable, 53 good bits per number.
constexpr std::uint64_t kRandomStart = 0x2545F4914F6CDD1DULL;
std::uint64_t random_state = kRandomStart;

}  // namespace

void install_backend(Backend* backend) {
  // Null brings the quiet backend back, so the pointer can always be dereferenced.
  current_backend = backend != nullptr ? backend : &quiet_backend;
}

Backend& backend() {
  return *current_backend;
}
KeyQueue& key_queue() {
  return keys;
}

std::string read_key() {
  current_backend->poll_keys();
  keys.note_key_read();
  return keys.pop();
}

MouseReading read_mouse() {
  const MouseReading reading = current_backend->read_mouse();
  keys.note_mouse_read();
  return reading;
}

namespace {

void timed_wait(int seconds, bool keep_key) {
  if (seconds <= 0) return;
  keys.drop_all();
  current_backend->wait_seconds(seconds);
  if (!keep_key) keys.drop_all();
  keys.note_wait();
}

}  // namespace

void wait_seconds(int seconds) {
  timed_wait(seconds, false);
}

void wait_seconds_keeping_key(int seconds) {
  timed_wait(seconds, true);
}

long long quiet_polls_ahead() {
  return keys.empty() ? std::max(0LL, current_backend->quiet_polls_ahead()) : 0;
}

long long rest_quiet_polls(long long n, long long step) {
  return n >= step && step > 0 ? current_backend->rest_quiet_polls(n, step) : 0;
}

double clock_seconds() {
  // The small addition offsets binary rounding: 0.29 * 100 comes out just below 29 and would
  // otherwise floor to 28.
  return std::floor(current_backend->clock_seconds() * 100.0 + 1e-6) / 100.0;
}

double random_unit() {
  random_state = random_state * 6364136223846793005ULL + 1442695040888963407ULL;
  // 53 bits fit a double exactly, so the largest result stays below 1.
  return static_cast<double>(random_state >> 11) * 0x1.0p-53;
}

void reseed_random(double seed) {
  std::uint64_t bits = static_cast<std::uint64_t>(std::llround(seed * 100.0));
  random_state = kRandomStart ^ (bits * 0x9E3779B97F4A7C15ULL);
  // Drops one number, so a seed of 0 continues from the second number of the start sequence.
  random_unit();
}

void reset_random() {
  random_state = kRandomStart;
}

void end_program() {
  throw ProgramEnd{};
}

}  // namespace dh
