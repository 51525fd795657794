#include "toolkit/sdl/sdl_trace.h"

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string_view>

#include "toolkit/native_files.h"

namespace dh::sdl {

namespace {

double steady_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::unique_ptr<FrameTrace> FrameTrace::from_environment() {
  const std::filesystem::path name = environment_path("DRIFTHAUL_TRACE_FRAMES");
  if (name.empty()) return nullptr;
  std::FILE* file = open_file(name, "w");
  if (file == nullptr) return nullptr;
  return std::make_unique<FrameTrace>(file);
}

FrameTrace::~FrameTrace() {
  std::fclose(file_);
}

// Each line is flushed at once, so a program that is killed still leaves its log.
void FrameTrace::present(int rows, const Framebuffer& screen) {
  const double now = steady_seconds();
  int lit = 0;
  for (const std::uint8_t pixel : screen.pixels) lit += pixel != 0 ? 1 : 0;
  // Views the pixel bytes without copying them. std::hash promises equal values only within one
  // run, so do not compare hashes between logs.
  const std::string_view bytes(reinterpret_cast<const char*>(screen.pixels.data()),
                               screen.pixels.size());
  std::fprintf(file_, "present %.6f %d %d %zx\n", now, rows, lit,
               std::hash<std::string_view>{}(bytes));
  std::fflush(file_);
}

void FrameTrace::help(bool shown) {
  std::fprintf(file_, "help %.6f %s\n", steady_seconds(), shown ? "on" : "off");
  std::fflush(file_);
}

void FrameTrace::press() {
  std::fprintf(file_, "press %.6f\n", steady_seconds());
  std::fflush(file_);
}

void FrameTrace::count(long long polls, long long frames) {
  const double now = steady_seconds();
  // A negative last_count_ means nothing is written yet, so the first call passes. After a line at
  // 10.0, a call at 10.9 is dropped.
  if (last_count_ >= 0.0 && now - last_count_ < 1.0) return;
  last_count_ = now;
  std::fprintf(file_, "polls %.6f %lld %lld\n", now, polls, frames);
  std::fflush(file_);
}

void FrameTrace::finish(long long polls, long long frames) {
  // Clears the limit so that count() cannot drop the final totals.
  last_count_ = -1.0;
  count(polls, frames);
}

}  // namespace dh::sdl
