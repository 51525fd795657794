// Pacing of polls to a fixed rate and of window service to a frame rate, on a clock that
// tests can replace.
#pragma once

namespace dh::sdl {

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
  void sleep_until(double time) override;

 private:
  long long start_ns_;
};

// Lets polls pass at a fixed rate. Every kBatch polls it reads the clock and sleeps until the
// batch is due, so it never spins. A short delay is made up by the following batches; after a
// stall longer than stall_seconds the schedule starts again from now instead of catching up.
class PollPacer {
 public:
  static constexpr int kBatch = 256;

  PollPacer(PaceClock& clock, double polls_per_second, double stall_seconds);

  // Counts one poll. True when it completed a batch (the clock has just been read).
  bool poll();
  // Starts the schedule again from now: after a wait or a suspension, which are not polls.
  void restart();

  long long polls() const { return polls_; }
  double batch_seconds() const { return batch_seconds_; }
  double last_time() const { return last_time_; }

 private:
  PaceClock& clock_;
  double batch_seconds_;
  double stall_seconds_;
  double due_ = 0.0;
  double last_time_ = 0.0;
  long long polls_ = 0;
  int in_batch_ = 0;
};

// Says when the next frame (reading window events, presenting) is due; a late frame is
// taken once, never several in a row to catch up.
class FrameTimer {
 public:
  explicit FrameTimer(double frames_per_second) : period_(1.0 / frames_per_second) {}
  bool due(double now);
  double next() const { return next_; }
  double period() const { return period_; }

 private:
  double period_;
  double next_ = 0.0;
};

}  // namespace dh::sdl
