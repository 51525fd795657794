#include "toolkit/sdl/sdl_pacer.h"

#include <chrono>
#include <thread>

namespace dh::sdl {

namespace {

long long steady_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

SteadyPaceClock::SteadyPaceClock() : start_ns_(steady_ns()) {}

double SteadyPaceClock::now() {
  return static_cast<double>(steady_ns() - start_ns_) * 1e-9;
}

void SteadyPaceClock::sleep_until(double time) {
  const auto target = std::chrono::steady_clock::time_point(
      std::chrono::nanoseconds(start_ns_ + static_cast<long long>(time * 1e9)));
  std::this_thread::sleep_until(target);
}

PollPacer::PollPacer(PaceClock& clock, double polls_per_second, double stall_seconds)
    : clock_(clock), batch_seconds_(kBatch / polls_per_second), stall_seconds_(stall_seconds) {
  restart();
}

void PollPacer::restart() {
  last_time_ = clock_.now();
  due_ = last_time_;
  in_batch_ = 0;
}

bool PollPacer::poll() {
  ++polls_;
  if (++in_batch_ < kBatch) return false;
  in_batch_ = 0;
  due_ += batch_seconds_;
  const double now = clock_.now();
  if (now < due_) {
    clock_.sleep_until(due_);
    last_time_ = due_;
  } else {
    if (now - due_ > stall_seconds_) due_ = now;
    last_time_ = now;
  }
  return true;
}

bool FrameTimer::due(double now) {
  if (now < next_) return false;
  next_ += period_;
  if (next_ <= now) next_ = now + period_;
  return true;
}

}  // namespace dh::sdl
