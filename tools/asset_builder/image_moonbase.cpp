// "moonbase.img": glass domes and habitat modules on a grey cratered moon, a landing pad with a
// lander, a radio mast, and a blue planet over the horizon.
#include <cmath>

#include "tools/asset_builder/image_pictures.h"
#include "tools/asset_builder/image_scene.h"

namespace dh::art {

namespace {

int horizon_at(int x) {
  return 35 + static_cast<int>(std::lround(2.2 * std::sin(x * 0.045 + 1.0) +
                                           1.3 * std::sin(x * 0.13) + 0.6 * std::sin(x * 0.31)));
}

void draw_surface(Canvas& canvas) {
  Random random(311);
  const Colour far{20, 20, 22}, near{42, 42, 43};
  for (int x = 0; x < canvas.width(); ++x) {
    for (int y = horizon_at(x); y < canvas.height(); ++y) {
      const double grain = (random.unit() - 0.5) * 3.5;
      canvas.paint(x, y, mix(far, near, (y - 33) / 27.0) + Colour{grain, grain, grain});
    }
    canvas.set(x, horizon_at(x), 27);  // the lit rim of the horizon
  }
}

// A crater seen at a low angle: a dark bowl, its far inner wall lit, a bright near rim.
void draw_crater(Canvas& canvas, double cx, double cy, double rx) {
  const double ry = rx * 0.32;
  for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y) {
    for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
      const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
      const double d = u * u + v * v;
      if (d > 1.25) continue;
      if (d > 1.0) {
        if (v > 0) canvas.paint(x, y, Colour{46, 46, 47});
        continue;
      }
      canvas.paint(x, y, v < -0.2 && u > -0.3 ? Colour{30, 30, 31} : Colour{13, 13, 15});
    }
  }
}

void draw_earth(Canvas& canvas) {
  // Half lit from the right, the night side lost against the sky.
  for (int y = 3; y <= 23; ++y) {
    for (int x = 14; x <= 34; ++x) {
      const double u = (x + 0.5 - 24) / 9.5, v = (y + 0.5 - 13) / 9.5;
      const double d = u * u + v * v;
      if (d > 1.0) continue;
      const double k = lambert(u, v, std::sqrt(1 - d), Light{0.85, -0.3, 0.45});
      if (k < 0.08) continue;
      Colour c{6, 18, 52};
      if (std::sin(v * 9 + u * 4) > 0.75)
        c = {54, 58, 63};
      else if (std::sin(u * 5 + 2.5) + std::cos(v * 4 - 1) > 1.1)
        c = {12, 36, 12};
      canvas.set(x, y, nearest_index(scaled(c, 0.25 + 0.85 * k)));
    }
  }
}

void draw_dome(Canvas& canvas, double cx, double base, double r) {
  // Glass over a lit interior, with the ribs of its frame.
  for (int y = static_cast<int>(base - r); y <= static_cast<int>(base); ++y) {
    for (int x = static_cast<int>(cx - r); x <= static_cast<int>(cx + r); ++x) {
      const double u = (x + 0.5 - cx) / r, v = (y + 0.5 - base) / r;
      const double d = u * u + v * v;
      if (d > 1.0 || v > 0) continue;
      const double w = std::sqrt(1.0 - d);
      const double k = 0.35 + 0.7 * lambert(u, v, w);
      Colour glass = scaled(Colour{18, 44, 50}, k);
      const bool rib =
          std::abs(std::fmod(std::asin(u / std::sqrt(1 - v * v + 1e-9)) + 7, 0.5) - 0.25) > 0.2 ||
          std::abs(std::fmod(std::asin(-v) + 7, 0.45) - 0.225) > 0.19;
      if (rib) glass = scaled(rgb::kSteel, 0.5 + 0.5 * k);
      if (u < -0.2 && u > -0.55 && v < -0.45 && v > -0.8) glass = {50, 63, 63};  // gleam
      canvas.paint(x, y, glass);
    }
  }
  canvas.line(static_cast<int>(cx - r), static_cast<int>(base), static_cast<int>(cx + r),
              static_cast<int>(base), 22);
}

void draw_modules(Canvas& canvas) {
  shade_lying_cylinder(canvas, 36, 33, 62, 41, Colour{44, 44, 46});
  for (int x = 39; x < 60; x += 4) canvas.fill_rect(x, 35, x + 1, 36, 68);
  canvas.fill_rect(36, 33, 37, 41, 23);
  shade_lying_cylinder(canvas, 62, 36, 68, 40, Colour{34, 34, 36});   // tunnel to the dome
  shade_lying_cylinder(canvas, 94, 37, 104, 41, Colour{34, 34, 36});  // tunnel to the small dome
  shade_box(canvas, 128, 32, 146, 42, Colour{40, 36, 30});            // the workshop
  canvas.fill_rect(132, 36, 136, 42, 20);
  canvas.fill_rect(140, 35, 143, 37, 68);
}

void draw_mast(Canvas& canvas) {
  canvas.line(121, 8, 118, 41, 26);
  canvas.line(121, 8, 124, 41, 23);
  for (int y = 12; y < 41; y += 5) {
    const int half = 1 + (y - 8) / 11;
    canvas.line(121 - half, y, 121 + half, y + 4, 21);
    canvas.line(121 + half, y, 121 - half, y + 4, 21);
  }
  canvas.fill_ellipse(125, 17, 3, 4, 27);  // the dish, turned toward the planet
  canvas.fill_ellipse(126, 17, 2, 3, 23);
  canvas.set(121, 7, 40);
  canvas.set(121, 6, 12);
}

void draw_landing_pad(Canvas& canvas) {
  canvas.fill_ellipse(22, 50, 18, 4.5, 21);
  canvas.fill_ellipse(22, 50, 15, 3.3, 24);
  for (int i = 0; i < 8; ++i) {
    const double a = i * 0.785;
    canvas.set(static_cast<int>(22 + std::cos(a) * 17), static_cast<int>(50 + std::sin(a) * 4),
               i % 2 ? 44 : 40);
  }
  // The lander: a cabin on four legs, its window lit.
  shade_box(canvas, 17, 40, 26, 46, Colour{48, 44, 30});
  canvas.fill_rect(19, 42, 21, 43, 53);
  canvas.line(17, 46, 13, 51, 26);
  canvas.line(26, 46, 30, 51, 26);
  canvas.line(19, 46, 18, 51, 22);
  canvas.line(24, 46, 25, 51, 22);
  canvas.fill_polygon({{18, 40}, {25, 40}, {23, 37}, {20, 37}}, 28);
}

}  // namespace

Canvas make_moonbase(const ArtSources&) {
  Canvas canvas(160, 60);
  star_field(canvas, 23, 110, 0, 0, 159, 34);
  draw_earth(canvas);
  draw_surface(canvas);
  draw_crater(canvas, 150, 52, 13);
  draw_crater(canvas, 62, 55, 8);
  draw_crater(canvas, 100, 49, 5);
  draw_crater(canvas, 6, 41, 5);
  draw_modules(canvas);
  draw_mast(canvas);
  draw_dome(canvas, 81, 42, 14);
  draw_dome(canvas, 110, 42, 7);
  draw_landing_pad(canvas);
  return canvas;
}

}  // namespace dh::art
