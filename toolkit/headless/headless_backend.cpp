#include "toolkit/headless/headless_backend.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "toolkit/buttons.h"
#include "toolkit/fingerprint.h"
#include "toolkit/headless/output_file.h"
#include "toolkit/native_files.h"
#include "toolkit/virtual_clock.h"
#include "toolkit/window/pointer.h"

namespace dh {

namespace {

bool write_text_file(const std::filesystem::path& name, const std::string& text) {
  std::FILE* file = open_output_file(name);
  if (file == nullptr) return false;
  const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  return std::fclose(file) == 0 && written;
}

// The first registered region with this label, or 0.
int find_label(const std::string& label) {
  const int count = std::clamp<int>(click_registry.button_count, 0, kRegistrySlots);
  for (int i = 1; i <= count; ++i) {
    if (click_registry.slots[i].label == label) return i;
  }
  return 0;
}

bool is_click(ScriptOp op) {
  return op == ScriptOp::click_at || op == ScriptOp::click_label;
}

bool is_timed_wait_line(const ScriptLine& line) {
  return line.op == ScriptOp::wait_shot || line.op == ScriptOp::wait_key ||
         line.op == ScriptOp::wait_full;
}

// Lines that set up the run and depend on no poll: the clock, the keys' timing, data checks and
// the final picture's file (put before a recording to see where it ends).
bool is_setup_line(const ScriptLine& line) {
  return line.op == ScriptOp::clock || line.op == ScriptOp::keys_mode ||
         line.op == ScriptOp::data || line.op == ScriptOp::final_shot ||
         line.op == ScriptOp::recording || line.op == ScriptOp::start_file;
}

}  // namespace

namespace {
bool at_once(const ScriptLine& line);
// Lines that need no input and no poll: they would be carried out at once at the next poll.
bool at_once(const ScriptLine& line) {
  return line.op == ScriptOp::move || line.op == ScriptOp::shot || line.op == ScriptOp::state ||
         line.op == ScriptOp::final_shot || line.op == ScriptOp::clock ||
         line.op == ScriptOp::sounds || line.op == ScriptOp::keys_mode ||
         line.op == ScriptOp::data || line.op == ScriptOp::recording ||
         line.op == ScriptOp::start_file || line.op == ScriptOp::end_state ||
         (line.op == ScriptOp::idle && line.count == 0);
}

bool done_at_the_end(const ScriptLine& line) {
  return line.op == ScriptOp::final_shot || line.op == ScriptOp::end_state ||
         (line.op == ScriptOp::idle && line.count == 0);
}

}  // namespace

HeadlessBackend::HeadlessBackend(std::vector<ScriptLine> script,
                                 std::function<std::string()> state_writer, long long wait_limit,
                                 std::filesystem::path output_dir)
    : HeadlessBackend(std::make_unique<ScriptLines>(std::move(script)), std::move(state_writer),
                      wait_limit, std::move(output_dir)) {}

HeadlessBackend::HeadlessBackend(std::unique_ptr<ScriptSource> source,
                                 std::function<std::string()> state_writer, long long wait_limit,
                                 std::filesystem::path output_dir)
    : source_(std::move(source)),
      state_writer_(std::move(state_writer)),
      wait_limit_(wait_limit),
      start_hundredths_(kStartSeconds * 100),
      output_dir_(std::move(output_dir)) {
  mouse_ = kPointerAtStart;
  // The script's clock holds from the start: its lines come before the first that lets a poll
  // pass. A sounds line there logs from the start too: the title's tune begins before the
  // program first polls (a file that cannot be written is reported when the line is reached).
  for (std::size_t i = 0; line_at(i) != nullptr && at_once(*line_at(i)); ++i) {
    const ScriptLine& line = *line_at(i);
    if (line.op == ScriptOp::clock) start_hundredths_ = line.count;
    if (line.op != ScriptOp::sounds) continue;
    sound_log_.reset(open_output_file(output_path(line)));
    if (sound_log_) early_sound_log_ = static_cast<long long>(i);
  }
}

HeadlessBackend::~HeadlessBackend() = default;

const ScriptLine* HeadlessBackend::line_at(std::size_t i) const {
  while (i >= window_start_ + window_.size() && !source_done_) {
    std::optional<ScriptLine> line = source_->next();
    if (!line || line->op == ScriptOp::end) {
      source_done_ = true;
      break;
    }
    if (line->op == ScriptOp::end_state) last_end_state_ = line->fingerprint;
    // Lines before the current one are done with: a long recording keeps only a few.
    for (; window_start_ < pc_ && !window_.empty(); ++window_start_) window_.pop_front();
    window_.push_back(std::move(*line));
  }
  if (i < window_start_ || i >= window_start_ + window_.size()) return nullptr;
  return &window_[i - window_start_];
}

std::size_t HeadlessBackend::line_count() const {
  while (!source_done_) line_at(window_start_ + window_.size());
  return window_start_ + window_.size();
}

std::string HeadlessBackend::cut_note() const {
  return source_done_ ? dh::cut_note(source_->cut_line()) : "";
}

// A wait with no key waiting passes its seconds at once, unless the script's lines at its start
// take its picture or press a key into it.
void HeadlessBackend::wait_seconds(int n) {
  if (n <= 0 || !key_queue().empty()) return;
  waited_ticks_ += run_timed_wait_lines(n * kPollsPerSecond);
}

long long HeadlessBackend::run_timed_wait_lines(long long ticks) {
  // A recording's header lines (and a final line put before them) come before a wait that
  // precedes the first poll (the title's credits): they are carried out here, so that the
  // wait's own line is reached.
  while (line_at(pc_) != nullptr && is_setup_line(*line_at(pc_))) step_immediate(*line_at(pc_));
  // The click or key that started this wait has been read, though its line would end only at
  // the next poll: a waitshot or waitkey right after it belongs to this wait.
  const bool wait_line_next = line_at(pc_ + 1) != nullptr && is_timed_wait_line(*line_at(pc_ + 1));
  if (phase_ == 1 && input_read() && wait_line_next) {
    if (is_click(line_at(pc_)->op)) release_pending_ = true;
    next_line();
  }
  // A recording says so where a wait that no key cut short came just before one that a key did.
  if (current_is(ScriptOp::wait_full)) {
    next_line();
    return ticks;
  }
  if (current_is(ScriptOp::wait_shot)) {
    const ScriptLine& line = *line_at(pc_);
    if (!write_screen_png(output_path(line))) fail(line, "cannot write " + line.text);
    next_line();
  }
  if (current_is(ScriptOp::wait_key)) {
    const ScriptLine& line = *line_at(pc_);
    // Milliseconds to polls, rounded down; a key pressed after the wait's end meets its end.
    ticks = std::min(ticks, line.count * kPollsPerSecond / 1000);
    key_queue().push(line.text);
    next_line();
  }
  return ticks;
}

std::filesystem::path HeadlessBackend::output_path(const ScriptLine& line) const {
  const std::filesystem::path name = path_from_text(line.text);
  return output_dir_.empty() ? name : output_dir_ / name;
}

bool HeadlessBackend::current_is(ScriptOp op) const {
  const ScriptLine* line = line_at(pc_);
  return line != nullptr && line->op == op;
}

double HeadlessBackend::clock_seconds() {
  return time_of_day(start_hundredths_, ticks());
}

bool HeadlessBackend::input_read() const {
  if (line_at(pc_) == nullptr || phase_ != 1) return false;
  const ScriptOp op = line_at(pc_)->op;
  const bool keys_read = (op == ScriptOp::key || op == ScriptOp::type) && key_queue().empty();
  return keys_read || is_click(op);
}

std::size_t HeadlessBackend::lines_done() const {
  const std::size_t done = pc_ + (input_read() ? 1 : 0);
  return done;
}

// Final lines at the current point take effect when the run ends (final_line()), so a program
// that ends just before them has carried them out.
const ScriptLine* HeadlessBackend::pending_line() const {
  std::size_t i = lines_done();
  while (line_at(i) != nullptr && done_at_the_end(*line_at(i))) ++i;
  return line_at(i);
}

const ScriptLine* HeadlessBackend::final_line() const {
  const ScriptLine* in_force = final_ ? &*final_ : nullptr;
  if (failed_) return in_force;
  for (std::size_t i = lines_done(); line_at(i) != nullptr && at_once(*line_at(i)); ++i) {
    if (line_at(i)->op == ScriptOp::final_shot) in_force = line_at(i);
  }
  return in_force;
}

bool HeadlessBackend::write_final_shot() {
  const ScriptLine* line = final_line();
  return line == nullptr || write_screen_png(output_path(*line));
}

void HeadlessBackend::run_lines(bool mouse) {
  for (;;) {
    const ScriptLine* line = line_at(pc_);
    if (line == nullptr) throw ScriptFinished{};
    if (step(*line, mouse) == Step::stop) return;
  }
}

HeadlessBackend::Step HeadlessBackend::step(const ScriptLine& line, bool mouse) {
  switch (line.op) {
    case ScriptOp::move:
    case ScriptOp::right_press:
    case ScriptOp::right_release:
    case ScriptOp::shot:
    case ScriptOp::state:
    case ScriptOp::final_shot:
    case ScriptOp::clock:
    case ScriptOp::keys_mode:
    case ScriptOp::data:
    case ScriptOp::recording:
    case ScriptOp::start_file:
    case ScriptOp::end_state:
    case ScriptOp::sounds:
      return step_immediate(line);
    case ScriptOp::idle:
      return step_idle(line);
    case ScriptOp::key:
    case ScriptOp::type:
      return step_keys(line);
    case ScriptOp::click_label:
    case ScriptOp::click_at:
      if (phase_ == 1) return complete_click(mouse);
      if (line.op == ScriptOp::click_label) return step_click_label(line, mouse);
      return step_mouse(line, mouse);
    case ScriptOp::press:
    case ScriptOp::release:
      return step_mouse(line, mouse);
    case ScriptOp::wait_label:
      return step_wait_label(line);
    case ScriptOp::wait_shot:
    case ScriptOp::wait_key:
    case ScriptOp::wait_full:
      return step_wait_for_timed_wait(line);
    case ScriptOp::end:
      break;
  }
  throw ScriptFinished{};
}

HeadlessBackend::Step HeadlessBackend::step_immediate(const ScriptLine& line) {
  if (line.op == ScriptOp::move) {
    set_point(line.x, line.y);
  } else if (line.op == ScriptOp::right_press) {
    set_point(line.x, line.y);
    mouse_.right = true;
  } else if (line.op == ScriptOp::right_release) {
    mouse_.right = false;
  } else if (line.op == ScriptOp::shot) {
    if (!write_screen_png(output_path(line))) fail(line, "cannot write " + line.text);
  } else if (line.op == ScriptOp::state) {
    const std::string text = state_writer_ ? state_writer_() : std::string();
    if (!write_text_file(output_path(line), text)) fail(line, "cannot write " + line.text);
  } else if (line.op == ScriptOp::final_shot) {
    final_ = line;
  } else if (line.op == ScriptOp::keys_mode) {
    keys_at_poll_ = line.count == 1;
  } else if (line.op == ScriptOp::data) {
    check_data(line);
  } else if (line.op == ScriptOp::sounds && early_sound_log_ != static_cast<long long>(pc_)) {
    sound_log_.reset(open_output_file(output_path(line)));
    if (!sound_log_) fail(line, "cannot write " + line.text);
  } else if (line.op == ScriptOp::start_file) {
    check_start_file(line);
  }
  next_line();
  return Step::next;
}

// One line a sound, at the poll the program started it: "POLL EVENT SOUND", "POLL tune NAME".
void HeadlessBackend::start_sound(const SoundCue& cue) {
  log_sound(std::string(cue.event_name) + " " + cue.sound);
}

void HeadlessBackend::start_tune(const std::string& tune) {
  log_sound("tune " + (tune.empty() ? std::string("none") : tune));
}

void HeadlessBackend::log_sound(const std::string& what) {
  if (!sound_log_) return;
  std::fprintf(sound_log_.get(), "%lld %s\n", polls_, what.c_str());
  std::fflush(sound_log_.get());
}

std::optional<bool> HeadlessBackend::end_state_matches() const {
  if (!state_writer_ || pending_line() != nullptr) return std::nullopt;
  if (!last_end_state_) return std::nullopt;
  return text_fingerprint(state_writer_()) == *last_end_state_;
}

// Checked when the program has entered its working directory: at the line's poll.
void HeadlessBackend::check_data(const ScriptLine& line) {
  const std::optional<std::string> now = file_fingerprint(line.text);
  if (now && line.fingerprint.empty()) {
    warn(line, "the data file " + line.text + " is here but was not when the session was recorded");
  } else if (!now && !line.fingerprint.empty()) {
    warn(line, "the data file " + line.text + " is missing; the session was recorded with it");
  } else if (now && *now != line.fingerprint) {
    warn(line,
         "the data file " + line.text + " differs from the one the session was recorded with");
  }
}

void HeadlessBackend::check_start_file(const ScriptLine& line) {
  const std::optional<std::string> now = file_fingerprint(line.text);
  if (now && line.fingerprint.empty() && clear_missing_start_files_) {
    std::error_code error;
    std::filesystem::remove(line.text, error);
    if (!error) return;
  }
  if (now == (line.fingerprint.empty() ? std::nullopt : std::optional(line.fingerprint))) return;
  const std::string what = line.fingerprint.empty()
                               ? " is here, but the recorded session started without it"
                           : now ? " is not the one the recorded session started from"
                                 : " is missing; the recorded session started from one";
  throw ReplayRefused(line.line_number, "cannot replay: " + line.text + what);
}

std::string HeadlessBackend::data_difference_note() const {
  const std::size_t count = warnings_.size();
  if (count == 0) return "";
  return " (" + std::to_string(count) + (count == 1 ? " data file differs" : " data files differ") +
         " from the recording's: see the warnings)";
}

std::string HeadlessBackend::end_state_note() const {
  const std::optional<bool> same = end_state_matches();
  if (!same) return "";
  return *same ? " (the end state matches the recording's)"
               : " (the end state differs from the recording's)";
}

void HeadlessBackend::warn(const ScriptLine& line, const std::string& what) {
  std::string warning = "line " + std::to_string(line.line_number) + ": " + what +
                        "; the replay may not follow the recorded session";
  std::fprintf(stderr, "warning: %s\n", warning.c_str());
  warnings_.push_back(std::move(warning));
}

HeadlessBackend::Step HeadlessBackend::step_idle(const ScriptLine& line) {
  if (line.count == 0) {
    next_line();
    return Step::next;
  }
  // This poll is the first of the N; poll() counts down the rest.
  quiet_polls_ = line.count - 1;
  if (quiet_polls_ == 0) next_line();
  return Step::stop;
}

HeadlessBackend::Step HeadlessBackend::step_keys(const ScriptLine& line) {
  if (phase_ == 0) {
    dropped_before_ = key_queue().dropped();
    bool kept = true;
    if (line.op == ScriptOp::key) {
      kept = key_queue().push(line.text);
    } else {
      for (const char c : line.text) kept = key_queue().push(std::string(1, c)) && kept;
    }
    if (!kept) {
      fail(line,
           "more keys than the keyboard buffer holds (" + std::to_string(kKeyQueueCapacity) + ")");
    }
    // A recording's keys arrived at this poll whether or not the program read them then.
    if (line.text.empty() || keys_at_poll_) {
      next_line();
      return Step::next;
    }
    phase_ = 1;
    waited_ = 1;  // this poll is the first of the wait for the program to read them
    return Step::stop;
  }
  // Only this runner fills the queue, so its keys have gone once it is empty: read, or dropped
  // where nothing reads them (a screen that reads no keys, a timed wait that began).
  if (key_queue().empty()) {
    if (key_queue().dropped() != dropped_before_) {
      fail(line, "the program dropped the key unread (its screen reads no keys)");
    }
    next_line();
    return Step::next;
  }
  count_wait(line);
  return Step::stop;
}

// The press has been read: the line is done, and its release goes out at this mouse read or,
// when this poll reads a key, at the next mouse read. A screen that reads only keys (the scan
// mode) thus never holds up the lines after a click.
HeadlessBackend::Step HeadlessBackend::complete_click(bool mouse) {
  next_line();
  if (mouse && !mouse_used_) {
    mouse_.left = false;
    return Step::stop;
  }
  release_pending_ = true;
  return Step::next;
}

HeadlessBackend::Step HeadlessBackend::step_mouse(const ScriptLine& line, bool mouse) {
  if (!mouse_free(mouse)) {
    count_wait(line);
    return Step::stop;
  }
  if (line.op == ScriptOp::press) {
    set_point(line.x, line.y);
    mouse_.left = true;
    next_line();
  } else if (line.op == ScriptOp::release) {
    mouse_.left = false;
    next_line();
  } else {
    set_point(line.x, line.y);
    mouse_.left = true;
    phase_ = 1;
    waited_ = 0;
  }
  return Step::stop;
}

HeadlessBackend::Step HeadlessBackend::step_click_label(const ScriptLine& line, bool mouse) {
  // The label is looked for at mouse reads only, so the click lands where it is now.
  const int slot = mouse_free(mouse) ? find_label(line.text) : 0;
  if (slot == 0) {
    count_wait(line);
    return Step::stop;
  }
  const ClickRegion& region = click_registry.slots[slot];
  set_point(region.x + region.width / 2, region.y + 5);
  mouse_.left = true;
  phase_ = 1;
  waited_ = 0;
  return Step::stop;
}

HeadlessBackend::Step HeadlessBackend::step_wait_label(const ScriptLine& line) {
  if (find_label(line.text) != 0) {
    next_line();
    return Step::next;
  }
  count_wait(line);
  return Step::stop;
}

HeadlessBackend::Step HeadlessBackend::step_wait_for_timed_wait(const ScriptLine& line) {
  count_wait(line);
  return Step::stop;
}

void HeadlessBackend::next_line() {
  ++pc_;
  phase_ = 0;
  waited_ = 0;
}

void HeadlessBackend::count_wait(const ScriptLine& line) {
  if (++waited_ < wait_limit_) return;
  std::string what;
  // A label that is there but never clicked means the program stopped reading the mouse.
  const bool unlabelled = line.op == ScriptOp::click_label && find_label(line.text) == 0;
  if (unlabelled || line.op == ScriptOp::wait_label) {
    what = "no region labelled \"" + line.text + "\" was registered";
  } else if (line.op == ScriptOp::key || line.op == ScriptOp::type) {
    what = "the program did not read the key";
  } else if (is_timed_wait_line(line)) {
    what = "the program began no timed wait";
  } else {
    what = "the program did not read the mouse";
  }
  fail(line, what + " in " + std::to_string(wait_limit_) + " polls");
}

void HeadlessBackend::fail(const ScriptLine& line, const std::string& what) {
  failed_ = true;
  throw ScriptRunError(line.line_number, what);
}

void HeadlessBackend::set_point(int mx, int my) {
  const DriverPosition at = driver_position_of_point(mx, my);
  mouse_.raw_x = at.raw_x;
  mouse_.raw_y = at.raw_y;
}

}  // namespace dh
