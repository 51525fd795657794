// Pacing of polls on a clock the test drives, with the window's part (serve, then wait until
// the wake point is due) played by the test.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "toolkit/virtual_clock.h"
#include "toolkit/window/pacer.h"

namespace dh {
namespace {

// Time moves only when the test sleeps or says so.
class FakeClock : public PaceClock {
 public:
  double now() override {
    ++reads;
    return time;
  }
  void sleep_until(double target) override {
    EXPECT_GT(target, time) << "a sleep into the past";
    sleeps.push_back(target - time);
    time = target;
  }
  double time = 100.0;
  int reads = 0;
  std::vector<double> sleeps;
};

constexpr double kRate = 120000.0;
constexpr long long kWake = 2000;
constexpr double kWakeSeconds = kWake / kRate;

struct Served {
  long long poll;
  double time;
};

// Runs `count` polls, each taking poll_cost seconds of work; serves as the window does.
std::vector<Served> run_polls(PollPacer& pacer, FakeClock& clock, long long count,
                              double poll_cost = 0.0) {
  std::vector<Served> served;
  for (long long i = 0; i < count; ++i) {
    clock.time += poll_cost;
    if (!pacer.poll()) continue;
    served.push_back({pacer.polls(), clock.time});
    if (pacer.due_time() > clock.time) clock.sleep_until(pacer.due_time());
    pacer.served();
  }
  return served;
}

TEST(WindowPacerTest, HoldsTheRateWakingOncePerWakePeriod) {
  FakeClock clock;
  PollPacer pacer(clock, kRate, 0.025, kWake);
  clock.reads = 0;
  const std::vector<Served> served = run_polls(pacer, clock, 120000);
  EXPECT_EQ(served.size(), 60u);
  ASSERT_EQ(clock.sleeps.size(), 60u);
  for (const double s : clock.sleeps) EXPECT_NEAR(s, kWakeSeconds, 1e-9);
  EXPECT_NEAR(clock.time - 100.0, 1.0, 1e-9);
  EXPECT_EQ(pacer.polls(), 120000);
  // The clock is read at the wakes and at the checks for a slow game, not at every poll.
  EXPECT_LE(clock.reads, 120000 / PollPacer::kCheckPolls + 3 * 60);
}

TEST(WindowPacerTest, WakesAtWholeMultiplesOfTheWakePollsEvenAfterARestart) {
  FakeClock clock;
  PollPacer pacer(clock, kRate, 0.025, kWake);
  run_polls(pacer, clock, 3333);
  clock.time += 1.0;  // a wait of a second, which is no poll
  pacer.restart();
  const double start = clock.time;
  const std::vector<Served> served = run_polls(pacer, clock, 10000);
  ASSERT_FALSE(served.empty());
  for (const Served& s : served) EXPECT_EQ(s.poll % kWake, 0) << s.poll;
  // After the restart poll 3333 is due at once; the count runs on from there.
  EXPECT_NEAR(clock.time - start, (served.back().poll - 3333) / kRate, 1e-9);
}

TEST(WindowPacerTest, ShortDelayIsMadeUpSoTheAverageHolds) {
  FakeClock clock;
  PollPacer pacer(clock, kRate, 0.025, kWake);
  run_polls(pacer, clock, 10 * kWake);
  clock.time += 0.005;  // slow work: five milliseconds late
  run_polls(pacer, clock, 10 * kWake);
  EXPECT_NEAR(clock.time - 100.0, 20 * kWakeSeconds, 1e-9);
}

TEST(WindowPacerTest, StallIsNotCaughtUp) {
  FakeClock clock;
  PollPacer pacer(clock, kRate, 0.025, kWake);
  run_polls(pacer, clock, 5 * kWake);
  clock.time += 2.0;               // the machine stood still
  run_polls(pacer, clock, kWake);  // the late wake: the schedule restarts from now
  const double after_stall = clock.time;
  clock.sleeps.clear();
  run_polls(pacer, clock, 10 * kWake);
  ASSERT_EQ(clock.sleeps.size(), 10u);  // every wake waits its turn again
  EXPECT_NEAR(clock.time - after_stall, 10 * kWakeSeconds, 1e-9);
}

TEST(WindowPacerTest, AGameSlowerThanThePaceIsStillServedEveryWakePeriod) {
  FakeClock clock;
  PollPacer pacer(clock, kRate, 0.025, kWake);
  // Each poll takes twice its share: a wake period's polls last two periods.
  const std::vector<Served> served = run_polls(pacer, clock, 20 * kWake, 2.0 / kRate);
  ASSERT_GE(served.size(), 30u);
  for (std::size_t i = 1; i < served.size(); ++i) {
    EXPECT_LE(served[i].time - served[i - 1].time,
              kWakeSeconds + 2.0 * PollPacer::kCheckPolls / kRate + 1e-9);
  }
  EXPECT_TRUE(clock.sleeps.empty());  // never asked to wait: it is behind
}

// The machine's clock: a sleep never ends before its time, even where the system's timer wakes
// early (Windows), or the game would run ahead of its schedule.
TEST(WindowPacerTest, TheSteadyClockSleepsUntilItsTimeHasCome) {
  SteadyPaceClock clock;
  for (const double ahead : {0.0005, 0.001, 0.0021, 0.0155}) {
    const double target = clock.now() + ahead;
    clock.sleep_until(target);
    EXPECT_GE(clock.now(), target - 1e-9) << "asked to sleep " << ahead << " s";
  }
}

TEST(WindowPacerTest, WakesOncePerDisplayFrameAtMostSixtyTimesASecond) {
  const std::pair<int, long long> cases[] = {
      {0, 2000},    // rate unknown
      {60, 2000},   //
      {59, 2000},   // a 59.94 Hz display
      {144, 2000},  // never more than 60 frames
      {50, 2400},   //
      {30, 4000},   //
  };
  for (const auto& [rate, polls] : cases) EXPECT_EQ(wake_polls_for_refresh(rate), polls) << rate;
}

TEST(WindowPacerTest, ACutWaitCountsTheWholeMillisecondsWaited) {
  EXPECT_EQ(ticks_of_wait(3, false, 0.5), 3 * kPollsPerSecond);
  EXPECT_EQ(ticks_of_wait(3, true, 1.2349), 1234 * kTicksPerMillisecond);
  EXPECT_EQ(ticks_of_wait(3, true, -0.01), 0);  // a key already waiting
  // Cut at the very end, a wait still counts less than a whole one, as its replay does.
  EXPECT_EQ(ticks_of_wait(3, true, 3.5), 2999 * kTicksPerMillisecond);
}

TEST(WindowPacerTest, ALongerWakePeriodServesLessOftenAtTheSamePace) {
  FakeClock clock;
  PollPacer pacer(clock, kRate, 0.025, kWake);
  run_polls(pacer, clock, kWake);
  pacer.set_wake_polls(4 * kWake);
  const double start = clock.time;
  const std::vector<Served> served = run_polls(pacer, clock, 8 * kWake);
  // The wake already set comes, then whole multiples of the new period.
  ASSERT_EQ(served.size(), 3u);
  EXPECT_EQ(served[0].poll, 2 * kWake);
  EXPECT_EQ(served[1].poll, 4 * kWake);
  EXPECT_EQ(served[2].poll, 8 * kWake);
  EXPECT_NEAR(clock.time - start, 7 * kWakeSeconds, 1e-9);  // the same polls a second
}

TEST(WindowPacerTest, InputEndsTheWaitOneWakePeriodEarly) {
  FakeClock clock;
  PollPacer pacer(clock, kRate, 0.025, kWake);
  for (long long i = 0; i < kWake; ++i) pacer.poll();
  EXPECT_DOUBLE_EQ(pacer.wait_end(false), pacer.due_time());
  EXPECT_DOUBLE_EQ(pacer.wait_end(true), pacer.due_time() - kWakeSeconds);
}

}  // namespace
}  // namespace dh
