#include "toolkit/window/pacer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "toolkit/virtual_clock.h"

namespace dh {

namespace {

long long steady_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace

long long wake_polls_for_refresh(int refresh_rate) {
  const double frames = refresh_rate > 0 && refresh_rate < 59 ? refresh_rate : kFramesPerSecond;
  return std::llround(static_cast<double>(kPollsPerSecond) / frames);
}

long long ticks_of_wait(int seconds, bool cut_short, double waited) {
  if (!cut_short) return seconds * kPollsPerSecond;
  const long long ms =
      std::clamp<long long>(std::llround(std::floor(waited * 1000.0)), 0, seconds * 1000LL - 1);
  return ms * kTicksPerMillisecond;
}

SteadyPaceClock::SteadyPaceClock() : start_ns_(steady_ns()) {}

double SteadyPaceClock::now() {
  return static_cast<double>(steady_ns() - start_ns_) * 1e-9;
}

void SteadyPaceClock::sleep_until(double time) {
  const auto target = std::chrono::steady_clock::time_point(
      std::chrono::nanoseconds(start_ns_ + static_cast<long long>(time * 1e9)));
  // Windows' timers may wake a little before the time asked for: sleep again until it is due,
  // so a poll never runs ahead of its schedule.
  while (std::chrono::steady_clock::now() < target) std::this_thread::sleep_until(target);
}

PollPacer::PollPacer(PaceClock& clock, double polls_per_second, double stall_seconds,
                     long long wake_polls)
    : clock_(clock),
      seconds_per_poll_(1.0 / polls_per_second),
      stall_seconds_(stall_seconds),
      wake_polls_(wake_polls > 0 ? wake_polls : 1) {
  restart();
  next_wake_ = wake_polls_;
}

double PollPacer::due_time() const {
  return origin_time_ + static_cast<double>(polls_ - origin_polls_) * seconds_per_poll_;
}

long long PollPacer::polls_due() const {
  const double behind = clock_.now() - due_time();
  return behind > 0.0 ? static_cast<long long>(std::floor(behind / seconds_per_poll_)) : 0;
}

bool PollPacer::late() {
  return clock_.now() - last_served_ >= wake_seconds();
}

void PollPacer::served() {
  const double now = clock_.now();
  last_served_ = now;
  lead_ = due_time() - now;
  if (now - due_time() > stall_seconds_) {
    origin_polls_ = polls_;
    origin_time_ = now;
  }
  next_wake_ = (polls_ / wake_polls_ + 1) * wake_polls_;
}

void PollPacer::restart() {
  origin_polls_ = polls_;
  origin_time_ = clock_.now();
  last_served_ = origin_time_;
}

}  // namespace dh
