// Presenting only the changed columns: the span of a frame's changes, and a render limited to
// it giving the same picture as a whole render.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/window/frame.h"
#include "toolkit/window/scaler.h"
#include "toolkit/window/view.h"

namespace dh::sdl {
namespace {

// Neighbouring pixels differ, by 5 across and by 1 down modulo 256, so a pixel taken from the
// column or row next to its own shows up.
Framebuffer patterned() {
  Framebuffer frame;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) frame.pixels[y * kScreenWidth + x] = (x * 5 + y) & 255;
  }
  return frame;
}

struct Pixel {
  int x;
  int y;
};

TEST(PerfSdlColumnsTest, ChangedColumnsSpanTheDifferencesInTheMarkedRows) {
  struct Case {
    std::vector<Pixel> changes;
    ColumnSpan expected;
  };
  // Spans are half open: changes in columns 10 and 300 give {10, 301}, and no change gives the
  // empty {0, 0}.
  const Case cases[] = {
      {{}, {0, 0}},
      {{{0, 5}}, {0, 1}},
      {{{319, 199}}, {319, 320}},
      {{{10, 3}, {300, 150}}, {10, 301}},
      {{{120, 40}, {90, 41}, {100, 42}, {239, 43}}, {90, 240}},
  };
  for (const Case& c : cases) {
    const Framebuffer a = patterned();
    Framebuffer b = a;
    for (const Pixel& p : c.changes) b.pixels[p.y * kScreenWidth + p.x] ^= 0x55;
    RowFlags changed{};
    changed_rows(a, b, changed);
    EXPECT_EQ(changed_columns(a, b, changed), c.expected) << c.changes.size();
  }
}

TEST(PerfSdlColumnsTest, RowsNotMarkedDoNotWidenTheSpan) {
  const Framebuffer a = patterned();
  Framebuffer b = a;
  b.pixels[7 * kScreenWidth + 50] ^= 1;
  b.pixels[8 * kScreenWidth + 3] ^= 1;
  RowFlags changed{};
  // Row 8 differs too, in column 3, but only row 7 is marked, so the span is {50, 51} and not {3,
  // 51}.
  changed[7] = true;
  EXPECT_EQ(changed_columns(a, b, changed), (ColumnSpan{50, 51}));
}

// After a whole render, a limited one of the changes gives the picture a fresh whole render
// gives, and writes nothing outside the output columns it names.
TEST(PerfSdlColumnsTest, LimitedRenderMatchesAWholeRender) {
  for (const ViewLayout& layout :
       {layout_view(1280, 960, {}), layout_view(1000, 700, {true, false}),
        layout_view(1920, 1080, {})}) {
    Scaler scaler;
    scaler.configure(layout);
    PixelTable table{};
    // The multiplier is odd, so the 256 entries all differ.
    for (int i = 0; i < 256; ++i) table[i] = 0x01030507u * static_cast<std::uint32_t>(i);
    const std::ptrdiff_t pitch = layout.image.w;
    std::vector<std::uint32_t> shown(static_cast<std::size_t>(pitch) * layout.image.h);
    Framebuffer frame = patterned();
    scaler.render(frame, table, shown.data(), pitch, nullptr);

    const Framebuffer before = frame;
    // Rows 30 to 149 change columns 120 to 239, rows 156 and 163 columns 96 and 103; with the
    // pixel in row 176 the span is {96, 240}.
    for (int y = 30; y < 170; y += 7) frame.pixels[y * kScreenWidth + 90 + y % 150] ^= 0xFF;
    frame.pixels[176 * kScreenWidth + 239] ^= 0xFF;
    RowFlags changed{};
    changed_rows(frame, before, changed);
    const ColumnSpan columns = changed_columns(frame, before, changed);
    const std::vector<std::uint32_t> old = shown;
    scaler.render(frame, table, shown.data(), pitch, &changed, columns);
    const ColumnSpan written = scaler.written_columns();

    Scaler fresh;
    fresh.configure(layout);
    std::vector<std::uint32_t> whole(shown.size());
    fresh.render(frame, table, whole.data(), pitch, nullptr);
    // Compares the whole picture, so a change missed outside the limited columns fails as well.
    ASSERT_EQ(shown, whole) << layout.image.w << "x" << layout.image.h;

    for (int x = 0; x < layout.image.w; ++x) {
      const Tap& tap = scaler.columns()[x];
      // An output column mixes source columns a to b, so it needs drawing when that range meets
      // the span. With {96, 240}, a tap of 95 and 96 is fed and one starting at 240 is not. The
      // written columns must be exactly the fed ones.
      const bool fed = tap.b >= columns.first && tap.a < columns.end;
      ASSERT_EQ(fed, x >= written.first && x < written.end) << x;
      if (fed) continue;
      for (int y = 0; y < layout.image.h; ++y) ASSERT_EQ(shown[y * pitch + x], old[y * pitch + x]);
    }
  }
}

}  // namespace
}  // namespace dh::sdl
