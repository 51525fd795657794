// Pacing of polls and frames on a clock the test drives.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/sdl/sdl_pacer.h"

namespace dh::sdl {
namespace {

// Time moves only when the pacer sleeps or the test says so.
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
constexpr double kBatch = PollPacer::kBatch / kRate;

void run_polls(PollPacer& pacer, long long count) {
  for (long long i = 0; i < count; ++i) pacer.poll();
}

TEST(SdlPacerTest, HoldsTheRateReadingTheClockOncePerBatch) {
  FakeClock clock;
  PollPacer pacer(clock, kRate, 0.025);
  clock.reads = 0;
  int batch_ends = 0;
  for (int i = 0; i < 120 * PollPacer::kBatch; ++i) batch_ends += pacer.poll() ? 1 : 0;
  EXPECT_EQ(batch_ends, 120);
  EXPECT_EQ(clock.reads, 120);
  ASSERT_EQ(clock.sleeps.size(), 120u);
  for (const double s : clock.sleeps) EXPECT_NEAR(s, kBatch, 1e-9);
  EXPECT_NEAR(clock.time - 100.0, 120 * kBatch, 1e-9);
  EXPECT_EQ(pacer.polls(), 120LL * PollPacer::kBatch);
}

TEST(SdlPacerTest, ShortDelayIsMadeUpSoTheAverageHolds) {
  FakeClock clock;
  PollPacer pacer(clock, kRate, 0.025);
  run_polls(pacer, 10 * PollPacer::kBatch);
  clock.time += 0.005;  // slow work: five milliseconds late
  clock.sleeps.clear();
  run_polls(pacer, 10 * PollPacer::kBatch);
  // The late batches pass at once until the schedule is met again; the total is on time.
  EXPECT_NEAR(clock.time - 100.0, 20 * kBatch, 1e-9);
  EXPECT_LT(clock.sleeps.size(), 10u);
}

TEST(SdlPacerTest, StallIsNotCaughtUp) {
  FakeClock clock;
  PollPacer pacer(clock, kRate, 0.025);
  run_polls(pacer, 5 * PollPacer::kBatch);
  clock.time += 2.0;                    // the machine stood still
  run_polls(pacer, PollPacer::kBatch);  // the late batch: the schedule restarts from now
  const double after_stall = clock.time;
  clock.sleeps.clear();
  run_polls(pacer, 10 * PollPacer::kBatch);
  ASSERT_EQ(clock.sleeps.size(), 10u);  // every batch waits its turn again
  EXPECT_NEAR(clock.time - after_stall, 10 * kBatch, 1e-9);
}

TEST(SdlPacerTest, RestartForgetsTheTimeOfAWait) {
  FakeClock clock;
  PollPacer pacer(clock, kRate, 10.0);  // even a generous stall limit does not apply
  run_polls(pacer, 100);
  clock.time += 3.0;  // a wait of three seconds, which is no poll
  pacer.restart();
  const double start = clock.time;
  run_polls(pacer, 4 * PollPacer::kBatch);
  EXPECT_EQ(clock.sleeps.size(), 4u);
  EXPECT_NEAR(clock.time - start, 4 * kBatch, 1e-9);
}

TEST(SdlPacerTest, FramesComeAtTheirRateAndALateOneOnce) {
  FrameTimer frames(60.0);
  EXPECT_TRUE(frames.due(0.0));
  EXPECT_FALSE(frames.due(0.010));
  EXPECT_TRUE(frames.due(0.017));
  EXPECT_FALSE(frames.due(0.030));
  EXPECT_TRUE(frames.due(1.0));  // long late: one frame, not forty
  EXPECT_FALSE(frames.due(1.001));
  EXPECT_FALSE(frames.due(1.016));
  EXPECT_TRUE(frames.due(1.0 + 1.0 / 60.0));
}

}  // namespace
}  // namespace dh::sdl
