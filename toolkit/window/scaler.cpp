#include "toolkit/window/scaler.h"

#include <algorithm>
#include <cstring>

namespace dh {

namespace {

// Channel by channel in blocks of four pixels, which compilers turn into 16-bit vector
// multiplies at -O2; the same result as blend(), whose products never carry out of a channel.
void blend_line(std::uint32_t* out, const std::uint32_t* p, const std::uint32_t* q,
                std::size_t count, std::uint32_t weight) {
  const auto keep = static_cast<std::uint16_t>(256 - weight);
  const auto mix = static_cast<std::uint16_t>(weight);
  std::size_t x = 0;
  for (; x + 4 <= count; x += 4) {
    std::uint8_t a[16];
    std::uint8_t b[16];
    std::uint8_t c[16];
    std::memcpy(a, p + x, 16);
    std::memcpy(b, q + x, 16);
    for (int k = 0; k < 16; ++k) {
      c[k] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(a[k] * keep + b[k] * mix) >> 8);
    }
    std::memcpy(out + x, c, 16);
  }
  for (; x < count; ++x) out[x] = blend(p[x], q[x], weight);
}

}  // namespace

std::vector<Tap> plan_axis(int source, int prescale, int out) {
  std::vector<Tap> taps(static_cast<std::size_t>(std::max(out, 0)));
  if (source <= 0 || prescale <= 0) return taps;
  const long long enlarged = static_cast<long long>(source) * prescale;
  const long long span = 2LL * out;
  for (int i = 0; i < out; ++i) {
    // Centre of output pixel i in enlarged pixels, minus half a pixel, in units of 1/span:
    // where it lies between the centres of two enlarged pixels.
    const long long position = (2LL * i + 1) * enlarged - out;
    long long first = 0;
    long long weight = 0;
    if (position > 0) {
      first = position / span;
      weight = ((position % span) * 256 + out) / span;
    }
    if (weight >= 256) {
      ++first;
      weight = 0;
    }
    const long long next = std::min(first + 1, enlarged - 1);
    Tap tap;
    tap.a = static_cast<std::uint16_t>(std::min(first, enlarged - 1) / prescale);
    tap.b = static_cast<std::uint16_t>(next / prescale);
    tap.weight = static_cast<std::uint16_t>(weight);
    if (tap.a == tap.b || tap.weight == 0) {
      tap.b = tap.a;
      tap.weight = 0;
    }
    taps[static_cast<std::size_t>(i)] = tap;
  }
  return taps;
}

void Scaler::configure(const ViewLayout& layout) {
  image_ = layout.image;
  columns_ = plan_axis(kScreenWidth, layout.prescale_x, image_.w);
  rows_ = plan_axis(kScreenHeight, layout.prescale_y, image_.h);
  column_runs_.clear();
  for (const Tap& tap : columns_) {
    if (!column_runs_.empty() && column_runs_.back().tap == tap) {
      ++column_runs_.back().count;
    } else {
      column_runs_.push_back({tap, 1});
    }
  }
  lines_.assign(static_cast<std::size_t>(std::max(image_.w, 0)) * kLineSlots, 0);
}

const std::uint32_t* Scaler::scaled_row(const Framebuffer& frame, const PixelTable& table,
                                        int row) {
  // Output rows mix source rows a and a + 1 at most, and come in order: two lines are enough,
  // and they stay in the nearest cache.
  const std::size_t slot = static_cast<std::size_t>(row) % kLineSlots;
  std::uint32_t* line = lines_.data() + slot * image_.w;
  if (line_row_[slot] != row) {
    const std::uint8_t* source = frame.pixels.data() + row * kScreenWidth;
    int x = first_run_x_;
    for (std::size_t r = first_run_; r < column_runs_.size() && x < written_.end; ++r) {
      const Run& run = column_runs_[r];
      const int from = std::max(x, written_.first);
      const int to = std::min(x + run.count, written_.end);
      x += run.count;
      const std::uint32_t p = table[source[run.tap.a]];
      const std::uint32_t value =
          run.tap.weight == 0 ? p : blend(p, table[source[run.tap.b]], run.tap.weight);
      for (int i = from; i < to; ++i) line[i] = value;
    }
    line_row_[slot] = row;
  }
  return line;
}

// The output columns that show any of the source columns (taps rise from left to right).
ColumnSpan Scaler::output_columns(ColumnSpan source) const {
  const int width = static_cast<int>(columns_.size());
  int first = 0;
  while (first < width && columns_[first].b < source.first) ++first;
  int end = width;
  while (end > first && columns_[end - 1].a >= source.end) --end;
  return {first, end};
}

std::vector<RowSpan> Scaler::render(const Framebuffer& frame, const PixelTable& table,
                                    std::uint32_t* dst, std::ptrdiff_t pitch,
                                    const RowFlags* changed, ColumnSpan columns) {
  std::vector<RowSpan> spans;
  line_row_.fill(-1);
  written_ = output_columns(columns);
  if (written_.first >= written_.end) return spans;
  // The run that holds the first column written, where each scaled row starts.
  first_run_ = 0;
  first_run_x_ = 0;
  while (first_run_x_ + column_runs_[first_run_].count <= written_.first) {
    first_run_x_ += column_runs_[first_run_++].count;
  }
  const std::size_t width = static_cast<std::size_t>(written_.end - written_.first);
  for (std::size_t y = 0; y < rows_.size(); ++y) {
    const Tap& tap = rows_[y];
    if (changed != nullptr && !(*changed)[tap.a] && !(*changed)[tap.b]) continue;
    std::uint32_t* out = dst + static_cast<std::ptrdiff_t>(y) * pitch + written_.first;
    const std::uint32_t* upper = scaled_row(frame, table, tap.a) + written_.first;
    if (tap.weight == 0) {
      std::memcpy(out, upper, width * sizeof(std::uint32_t));
    } else {
      const std::uint32_t* lower = scaled_row(frame, table, tap.b) + written_.first;
      blend_line(out, upper, lower, width, tap.weight);
    }
    const int row = static_cast<int>(y);
    if (!spans.empty() && spans.back().end == row) {
      spans.back().end = row + 1;
    } else {
      spans.push_back({row, row + 1});
    }
  }
  return spans;
}

}  // namespace dh
