// The scaler's geometry (sharp pixels, blended seams) and what it writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "toolkit/window/scaler.h"

namespace dh {
namespace {

TEST(WindowScalerTest, WholeMultiplesAreNearestNeighbour) {
  const std::vector<Tap> taps = plan_axis(320, 4, 1280);
  ASSERT_EQ(taps.size(), 1280u);
  for (int i = 0; i < 1280; ++i) {
    ASSERT_EQ(taps[i],
              (Tap{static_cast<std::uint16_t>(i / 4), static_cast<std::uint16_t>(i / 4), 0}))
        << i;
  }
}

// Every output pixel shows one source pixel or mixes two neighbours; only seams mix, and
// each source pixel keeps a solid run of about its share.
void expect_sharp_fit(int source, int prescale, int out) {
  SCOPED_TRACE(testing::Message() << source << " x" << prescale << " -> " << out);
  const std::vector<Tap> taps = plan_axis(source, prescale, out);
  ASSERT_EQ(taps.size(), static_cast<std::size_t>(out));
  EXPECT_EQ(taps.front().a, 0);
  EXPECT_EQ(taps.back().a, source - 1);
  std::vector<int> solid(source, 0);
  int mixed = 0;
  for (std::size_t i = 0; i < taps.size(); ++i) {
    const Tap& t = taps[i];
    if (i > 0) {
      ASSERT_GE(t.a, taps[i - 1].a);
    }
    if (t.weight == 0) {
      ASSERT_EQ(t.b, t.a);
      ++solid[t.a];
    } else {
      ASSERT_EQ(t.b, t.a + 1);
      ASSERT_LT(t.weight, 256);
      ++mixed;
    }
  }
  const double share = static_cast<double>(out) / source;
  for (int s = 0; s < source; ++s) {
    ASSERT_GE(solid[s], static_cast<int>(share) - 2) << s;
    ASSERT_LE(solid[s], static_cast<int>(share) + 1) << s;
  }
  EXPECT_LE(mixed, 2 * (source - 1));
}

TEST(WindowScalerTest, SmoothFitBlendsOnlyTheSeams) {
  expect_sharp_fit(200, 4, 960);   // 4:3 at 4x
  expect_sharp_fit(200, 5, 1080);  // 4:3 on 1920x1080
  expect_sharp_fit(320, 4, 1440);
  expect_sharp_fit(320, 3, 1000);
  expect_sharp_fit(200, 1, 240);  // 1x with the 1.2 stretch
}

TEST(WindowScalerTest, SeamWeightsFollowThePosition) {
  // 200 rows at 4x (800) stretched to 960: between two solid runs the weight is the share
  // of the lower row at that output row's centre.
  const std::vector<Tap> taps = plan_axis(200, 4, 960);
  for (std::size_t i = 0; i < taps.size(); ++i) {
    if (taps[i].weight == 0) continue;
    const double u = (i + 0.5) * 800.0 / 960.0 - 0.5;
    const double frac = u - static_cast<int>(u);
    ASSERT_NEAR(taps[i].weight / 256.0, frac, 1.0 / 256) << i;
    ASSERT_EQ(static_cast<int>(u) / 4, taps[i].a);
  }
}

TEST(WindowScalerTest, BlendMixesEachChannel) {
  EXPECT_EQ(blend(0x11223344u, 0xAABBCCDDu, 0), 0x11223344u);
  EXPECT_EQ(blend(0x11223344u, 0xAABBCCDDu, 256), 0xAABBCCDDu);
  EXPECT_EQ(blend(0xFF000000u, 0x00FF0000u, 128), 0x7F7F0000u);
  EXPECT_EQ(blend(0x000000FFu, 0x0000FF00u, 64), 0x00003FBFu);
  EXPECT_EQ(blend(0xFFFFFFFFu, 0xFFFFFFFFu, 77), 0xFFFFFFFFu);
}

struct Rendering {
  ViewLayout layout;
  Scaler scaler;
  PixelTable table{};
  Framebuffer frame;
  std::ptrdiff_t pitch;
  std::vector<std::uint32_t> pixels;

  explicit Rendering(ViewLayout l) : layout(l), pitch(l.image.w + 7) {
    scaler.configure(layout);
    for (int i = 0; i < 256; ++i) table[i] = 0x01010101u * static_cast<std::uint32_t>(i);
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x)
        frame.pixels[y * kScreenWidth + x] = (x * 7 + y * 3) & 255;
    }
    pixels.assign(static_cast<std::size_t>(pitch) * layout.image.h, 0xDEADBEEFu);
  }
  std::vector<RowSpan> render(const RowFlags* changed) {
    return scaler.render(frame, table, pixels.data(), pitch, changed);
  }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * pitch + x]; }
  std::uint32_t expected(int x, int y) const {
    const Tap& col = scaler.columns()[x];
    const Tap& row = scaler.rows()[y];
    const auto source = [&](int sx, int sy) { return table[frame.at(sx, sy)]; };
    const std::uint32_t upper = blend(source(col.a, row.a), source(col.b, row.a), col.weight);
    const std::uint32_t lower = blend(source(col.a, row.b), source(col.b, row.b), col.weight);
    return blend(upper, lower, row.weight);
  }
};

TEST(WindowScalerTest, RenderWritesTheTapsWithinTheImageOnly) {
  Rendering r(layout_view(1000, 700, {true, false}));  // smooth in both directions
  const std::vector<RowSpan> spans = r.render(nullptr);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0].first, 0);
  EXPECT_EQ(spans[0].end, r.layout.image.h);
  for (int y = 0; y < r.layout.image.h; ++y) {
    for (int x = 0; x < r.layout.image.w; ++x)
      ASSERT_EQ(r.at(x, y), r.expected(x, y)) << x << "," << y;
    for (int x = r.layout.image.w; x < r.pitch; ++x) ASSERT_EQ(r.at(x, y), 0xDEADBEEFu);
  }
}

TEST(WindowScalerTest, RenderOfChangedRowsRewritesOnlyTheirOutputRows) {
  Rendering r(layout_view(1280, 960, {false, false}));
  r.render(nullptr);
  r.frame.pixels[50 * kScreenWidth + 10] ^= 0xFF;
  r.frame.pixels[51 * kScreenWidth + 10] ^= 0xFF;
  r.frame.pixels[120 * kScreenWidth + 300] ^= 0xFF;
  const std::vector<std::uint32_t> before = r.pixels;
  RowFlags changed{};
  changed[50] = changed[51] = changed[120] = true;
  const std::vector<RowSpan> spans = r.render(&changed);
  ASSERT_EQ(spans.size(), 2u);
  for (int y = 0; y < r.layout.image.h; ++y) {
    const Tap& row = r.scaler.rows()[y];
    const bool fed = changed[row.a] || changed[row.b];
    const bool in_span =
        (y >= spans[0].first && y < spans[0].end) || (y >= spans[1].first && y < spans[1].end);
    ASSERT_EQ(fed, in_span) << y;
    for (int x = 0; x < r.layout.image.w; ++x) {
      const std::uint32_t want = fed ? r.expected(x, y) : before[y * r.pitch + x];
      ASSERT_EQ(r.at(x, y), want) << x << "," << y;
    }
  }
}

TEST(WindowScalerTest, PointerMapsToThePixelDrawnMostThere) {
  for (const ViewLayout& layout :
       {layout_view(1280, 960, {}), layout_view(1920, 1080, {}),
        layout_view(1000, 700, {true, false}), layout_view(1280, 960, {false, true})}) {
    const std::vector<Tap> cols = plan_axis(kScreenWidth, layout.prescale_x, layout.image.w);
    const std::vector<Tap> rows = plan_axis(kScreenHeight, layout.prescale_y, layout.image.h);
    const auto dominant = [](const Tap& t) { return t.weight < 128 ? t.a : t.b; };
    for (int x = 0; x < layout.image.w; ++x) {
      if (cols[x].weight == 128) continue;
      ASSERT_EQ(map_to_screen(layout.image, layout.image.x + x, layout.image.y).column,
                dominant(cols[x]))
          << x;
    }
    for (int y = 0; y < layout.image.h; ++y) {
      if (rows[y].weight == 128) continue;
      ASSERT_EQ(map_to_screen(layout.image, layout.image.x, layout.image.y + y).row,
                dominant(rows[y]))
          << y;
    }
  }
}

}  // namespace
}  // namespace dh
