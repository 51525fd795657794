// A log of the window's pace, for measuring it from outside: with DRIFTHAUL_TRACE_FRAMES=FILE
// the window writes one line per event to FILE, times in seconds of the steady clock (on Linux
// CLOCK_MONOTONIC, the clock other programs can read too):
//   present T ROWS LIT HASH
//                        a frame was presented; ROWS of the 200 rows changed (the cursor
//                        included); LIT pixels of the screen are not black (colour 0); HASH
//                        tells screens apart (the cursor not included)
//   press T              a mouse button press was read from the window's events
//   polls T POLLS FRAMES about once a second and at the end: polls and frames so far
//   help T on|off        the F1 help card was shown over the picture, or closed
#pragma once

#include <cstdio>
#include <memory>

#include "toolkit/screen.h"

namespace dh::sdl {

class FrameTrace {
 public:
  // nullptr unless DRIFTHAUL_TRACE_FRAMES names a file that can be written.
  static std::unique_ptr<FrameTrace> from_environment();
  explicit FrameTrace(std::FILE* file) : file_(file) {}
  ~FrameTrace();
  FrameTrace(const FrameTrace&) = delete;
  FrameTrace& operator=(const FrameTrace&) = delete;

  void present(int rows, const Framebuffer& screen);
  void press();
  void help(bool shown);
  // Writes a polls line when a second has passed since the last one.
  void count(long long polls, long long frames);
  void finish(long long polls, long long frames);

 private:
  std::FILE* file_;
  double last_count_ = -1.0;
};

}  // namespace dh::sdl
