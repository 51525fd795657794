// Pacing of polls to a fixed rate, on a clock that tests can replace: the one pace of every
// window backend (the SDL window, the browser page).
#pragma once

namespace dh {

// Presents at most this many frames a second (fewer on a slower display).
inline constexpr double kFramesPerSecond = 60.0;
// A delay longer than this is a stall: the poll schedule starts again instead of catching up.
inline constexpr double kStallSeconds = 0.025;

// Polls between two wakes: one frame of a display refreshing `refresh_rate` times a second,
// at most kFramesPerSecond frames (a display reporting 59 Hz is a 59.94 Hz one, which shows
// 60 frames well enough); 0 when the rate is not known.
long long wake_polls_for_refresh(int refresh_rate);

// The ticks a timed wait of `seconds` counts: all of them, or, for a wait that a key cut short
// after `waited` seconds, the whole milliseconds waited (less than the whole wait), so a
// replay cuts it at the same millisecond.
long long ticks_of_wait(int seconds, bool cut_short, double waited);

// Steady time in seconds from any fixed start, and a sleep until such a time.
class PaceClock {
 public:
  virtual ~PaceClock() = default;
  virtual double now() = 0;
  virtual void sleep_until(double time) = 0;
};

// The steady clock of the machine.
class SteadyPaceClock : public PaceClock {
 public:
  SteadyPaceClock();
  double now() override;
  // Returns no sooner than the time, even where the system's sleep wakes early.
  void sleep_until(double time) override;

 private:
  long long start_ns_;
};

// Lets polls pass at a fixed rate. The poll count is the authority: poll n is due at
// start + n / rate, and the game's time is its polls. Polls run without a pause up to the
// next wake point, a whole multiple of wake_polls (one display frame's worth), so a game that
// draws a frame every so many polls finishes it in the same place of every wake: the window
// is served there (events read, the picture presented) and then waits until the wake point's
// poll is due. The count is checked against the clock every kCheckPolls polls, so a game
// slower than the pace is still served about once per wake period. A short delay is made up
// by the following polls; after a delay longer than stall_seconds the schedule starts again
// from now instead of catching up.
class PollPacer {
 public:
  static constexpr int kCheckPolls = 256;

  PollPacer(PaceClock& clock, double polls_per_second, double stall_seconds, long long wake_polls);

  // Counts one poll. True when the window is to be served now: call served() afterwards.
  bool poll() {
    ++polls_;
    if (polls_ < next_wake_ && (polls_ % kCheckPolls) != 0) return false;
    return polls_ >= next_wake_ || late();
  }
  // The steady time at which the current poll is due: the window waits until then.
  double due_time() const;
  // When the window's wait at a wake point ends: at due_time(), or, when a press or key came
  // that the game has not answered, one wake period earlier, so the game answers at once but
  // never runs more than one wake period ahead of its schedule.
  double wait_end(bool input_pending) const {
    return input_pending ? due_time() - wake_seconds() : due_time();
  }
  // After serving and waiting: sets the next wake point and restarts a stalled schedule.
  void served();
  // Starts the schedule again from now: after a wait or a suspension, which are not polls.
  void restart();

  long long polls() const { return polls_; }
  // The polls that may be counted at once (pass) before the next wake point's poll, which
  // serves the window.
  long long polls_before_wake() const {
    return next_wake_ - polls_ > 1 ? next_wake_ - polls_ - 1 : 0;
  }
  void pass(long long n) { polls_ += n; }
  // The whole polls due by now after the current one (0 when the count is ahead of the clock).
  long long polls_due() const;
  double seconds_per_poll() const { return seconds_per_poll_; }
  // How far ahead of its schedule the count was when last served (negative: behind). A wait
  // cut short by input leaves the game up to one wake period ahead.
  double lead() const { return lead_; }
  long long wake_polls() const { return wake_polls_; }
  // A new wake period, from the next wake point on (a page with nothing to show wakes less).
  void set_wake_polls(long long wake_polls) { wake_polls_ = wake_polls > 0 ? wake_polls : 1; }
  double wake_seconds() const { return wake_polls_ * seconds_per_poll_; }

 private:
  bool late();

  PaceClock& clock_;
  double seconds_per_poll_;
  double stall_seconds_;
  long long wake_polls_;
  long long polls_ = 0;
  long long next_wake_ = 0;
  // The schedule: poll origin_polls_ was due at origin_time_.
  long long origin_polls_ = 0;
  double origin_time_ = 0.0;
  double last_served_ = 0.0;
  double lead_ = 0.0;
};

}  // namespace dh
