// The image scaler: nearest-neighbour up to whole multiples, then a linear fit to the final
// size, so pixels stay sharp and only the seams between them are blended. Writes 32-bit pixels
// with 8-bit channels in any byte order; no SDL here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolkit/screen.h"
#include "toolkit/window/view.h"

namespace dh {

// One output pixel along an axis: source pixels a and b mixed as (a * (256 - weight) +
// b * weight) / 256. weight 0 means a alone (and then b == a).
struct Tap {
  std::uint16_t a = 0;
  std::uint16_t b = 0;
  std::uint16_t weight = 0;
  bool operator==(const Tap&) const = default;
};

// The taps of `out` output pixels showing `source` pixels first enlarged `prescale` times.
std::vector<Tap> plan_axis(int source, int prescale, int out);

// Mixes two 32-bit pixels channel by channel; weight 0 gives p, 256 gives q.
constexpr std::uint32_t blend(std::uint32_t p, std::uint32_t q, std::uint32_t weight) {
  const std::uint32_t keep = 256 - weight;
  const std::uint32_t even =
      (((p & 0x00FF00FFu) * keep + (q & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
  const std::uint32_t odd =
      (((p >> 8) & 0x00FF00FFu) * keep + ((q >> 8) & 0x00FF00FFu) * weight) & 0xFF00FF00u;
  return even | odd;
}

using PixelTable = std::array<std::uint32_t, 256>;
using RowFlags = std::array<bool, kScreenHeight>;

// Columns [first, end): of the screen, or of the image a render wrote.
struct ColumnSpan {
  int first = 0;
  int end = kScreenWidth;
  bool operator==(const ColumnSpan&) const = default;
};

// Output rows [first, end) of the image that a render wrote.
struct RowSpan {
  int first = 0;
  int end = 0;
};

class Scaler {
 public:
  void configure(const ViewLayout& layout);
  const ViewRect& image() const { return image_; }
  const std::vector<Tap>& columns() const { return columns_; }
  const std::vector<Tap>& rows() const { return rows_; }

  // Writes the image rows fed by the marked source rows (all rows when changed is null) to
  // dst, the image's top-left pixel, with pitch in pixels. Each source row is scaled across
  // once; the output rows are copies of it or mixes of two. Returns the spans written.
  // Within those rows only the output columns fed by the source columns in `columns` are
  // written (a moving picture seldom spans the whole width); written_columns() says which.
  std::vector<RowSpan> render(const Framebuffer& frame, const PixelTable& table, std::uint32_t* dst,
                              std::ptrdiff_t pitch, const RowFlags* changed,
                              ColumnSpan columns = {});
  const ColumnSpan& written_columns() const { return written_; }

 private:
  const std::uint32_t* scaled_row(const Framebuffer& frame, const PixelTable& table, int row);
  ColumnSpan output_columns(ColumnSpan source) const;

  struct Run {
    Tap tap;
    int count;
  };

  ViewRect image_;
  std::vector<Tap> columns_;
  std::vector<Run> column_runs_;  // equal neighbouring columns, drawn as one
  std::vector<Tap> rows_;
  static constexpr std::size_t kLineSlots = 2;
  std::vector<std::uint32_t> lines_;  // horizontally scaled source rows, by row % kLineSlots
  std::array<int, kLineSlots> line_row_{-1, -1};  // the row each slot holds, or -1
  ColumnSpan written_{0, 0};
  std::size_t first_run_ = 0;
  int first_run_x_ = 0;
};

}  // namespace dh
