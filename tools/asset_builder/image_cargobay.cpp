// "cargobay.img": the ship's hold: stacked wooden crates and metal containers, fuel drums and a
// heap of ore under the lamps, the bay door at the back.
#include <cmath>

#include "tools/asset_builder/image_pictures.h"
#include "tools/asset_builder/image_scene.h"

namespace dh::art {

namespace {

constexpr int kFloorY = 47;
constexpr int kDepth = 4;  // how far the tops and sides of the boxes recede

void draw_hold(Canvas& canvas) {
  for (int y = 0; y < kFloorY; ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      Colour wall = mix(Colour{14, 14, 12}, Colour{22, 22, 20}, y / 46.0);
      if (x % 14 == 0) wall = {28, 28, 26};
      if (x % 14 == 1 || x % 14 == 13) wall = scaled(wall, 0.7);
      canvas.paint(x, y, wall);
    }
  }
  canvas.fill_rect(0, 3, canvas.width() - 1, 5, 23);  // the roof beam and its lamps
  for (int x = 20; x < canvas.width(); x += 40) canvas.fill_rect(x - 2, 6, x + 2, 6, 68);
  // The bay door, closed, with its warning stripes.
  canvas.frame_rect(98, 9, 140, kFloorY - 1, 26);
  for (int y = 10; y < kFloorY - 1; ++y) {
    for (int x = 99; x < 140; ++x) canvas.paint(x, y, Colour{24, 24, 24});
  }
  for (int x = 99; x < 140; ++x) {
    for (int y = 10; y < 13; ++y) canvas.set(x, y, ((x + y) / 3) % 2 ? 44 : 16);
  }
  canvas.line(119, 13, 119, kFloorY - 2, 20);
  for (int y = kFloorY; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const bool seam = (y - kFloorY) % 5 == 4 || (x + (y - kFloorY) * 2) % 24 == 0;
      canvas.paint(x, y,
                   seam ? Colour{12, 12, 12}
                        : mix(Colour{20, 20, 18}, Colour{30, 30, 28}, (y - kFloorY) / 12.0));
    }
  }
}

enum class CrateKind { wood, metal };

// A box seen a little from above and from the left: its front, its top and its right side.
void draw_crate(Canvas& canvas, int x, int y, int w, int h, const Colour& colour, CrateKind kind) {
  for (int i = 1; i <= kDepth; ++i) {
    canvas.line(x + i, y - i, x + w - 1 + i, y - i, nearest_index(scaled(colour, 1.25)));
    canvas.line(x + w - 1 + i, y - i, x + w - 1 + i, y + h - 1 - i,
                nearest_index(scaled(colour, 0.5)));
  }
  for (int fy = 0; fy < h; ++fy) {
    for (int fx = 0; fx < w; ++fx) {
      Colour c = colour;
      const bool edge = fx == 0 || fy == 0 || fx == w - 1 || fy == h - 1;
      if (kind == CrateKind::wood) {
        const bool brace = std::abs(fx * (h - 1) - fy * (w - 1)) < w ||
                           std::abs((w - 1 - fx) * (h - 1) - fy * (w - 1)) < w;
        if (edge || brace)
          c = scaled(colour, 1.2);
        else if (fy % 4 == 3)
          c = scaled(colour, 0.7);  // the gaps between the planks
      } else {
        if (edge)
          c = scaled(colour, 0.6);
        else if (fx % 4 == 2)
          c = scaled(colour, 1.15);  // ribs
      }
      canvas.paint(x + fx, y + fy, c);
    }
  }
}

void draw_drum(Canvas& canvas, int x, int y, int w, int h, const Colour& colour) {
  shade_upright_cylinder(canvas, x, y, x + w - 1, y + h - 1, colour);
  for (int band : {2, h - 3}) {
    for (int fx = 0; fx < w; ++fx) canvas.set(x + fx, y + band, fx % 3 == 0 ? 16 : 20);
  }
  canvas.fill_ellipse(x + w / 2.0 - 0.5, y, w / 2.0, 1.5, nearest_index(scaled(colour, 1.2)));
}

void draw_ore_heap(Canvas& canvas) {
  Random random(808);
  const Colour rock{34, 28, 20};
  for (int y = 30; y < kFloorY + 4; ++y) {
    for (int x = 120; x < 160; ++x) {
      const double top = 30 + std::pow(std::abs(x - 141) / 19.0, 1.6) * 20;
      if (y < top) continue;
      const double lit = 1.05 - 0.5 * (x - 122) / 38.0 - 0.2 * (y - top) / 20.0;
      canvas.paint(x, y, scaled(rock, lit + (random.unit() - 0.5) * 0.5));
      if (random.below(26) == 0) canvas.set(x, y, random.below(2) ? 44 : 68);  // ore glinting
    }
  }
}

}  // namespace

Canvas make_cargobay(const ArtSources&) {
  Canvas canvas(160, 60);
  draw_hold(canvas);
  const Colour wood{36, 23, 11}, blue{12, 20, 44}, green{14, 34, 14}, red{44, 12, 10};
  draw_crate(canvas, 4, 36, 16, 14, wood, CrateKind::wood);
  draw_crate(canvas, 21, 36, 16, 14, wood, CrateKind::wood);
  draw_crate(canvas, 11, 21, 16, 14, wood, CrateKind::wood);
  draw_crate(canvas, 44, 26, 30, 24, blue, CrateKind::metal);
  draw_crate(canvas, 50, 13, 18, 12, red, CrateKind::metal);
  for (int i = 0; i < 3; ++i)
    draw_drum(canvas, 80 + i * 9, 36, 8, 14, i == 1 ? green : Colour{50, 46, 8});
  draw_crate(canvas, 101, 40, 12, 10, green, CrateKind::metal);
  draw_ore_heap(canvas);
  return canvas;
}

}  // namespace dh::art
