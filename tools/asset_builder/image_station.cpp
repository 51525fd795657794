// "station.img": a wheel-shaped space station in orbit above a blue planet, a shuttle coming in
// to dock.
#include <cmath>

#include "tools/asset_builder/image_pictures.h"
#include "tools/asset_builder/image_scene.h"

namespace dh::art {

namespace {

constexpr double kCx = 104, kCy = 31;  // the wheel's centre
constexpr double kRx = 32, kRy = 11;   // its middle line
constexpr double kTube = 0.17;         // the tube's half-thickness, of the radius

// The limb of an ocean planet filling the lower left corner, with a thin bright atmosphere.
void draw_planet_limb(Canvas& canvas) {
  const Colour ocean{4, 14, 40}, land{10, 26, 10}, cloud{52, 56, 60};
  shade_sphere(
      canvas, 16, 128, 88,
      [&](double u, double v) {
        // Cloud streaks drawn out along the planet's turning, over oceans and a continent.
        const double streak =
            std::sin(v * 26 + std::sin(u * 5) * 2.5) + 0.6 * std::sin(u * 19 + v * 4);
        if (streak > 1.15) return cloud;
        if (std::sin(u * 7 + 1) + std::sin(v * 9 - u * 4) > 0.9) return land;
        return ocean;
      },
      0.05, Light{0.3, -0.8, 0.5});
  for (int x = 0; x < canvas.width(); ++x) {
    for (int y = 0; y < canvas.height(); ++y) {
      const double d = std::hypot(x + 0.5 - 16, y + 0.5 - 128);
      if (d > 88 && d < 89.6) canvas.set(x, y, x < 60 ? 76 : 53);
    }
  }
}

// Position across the wheel's tube: -1 at its inner edge, 1 at its outer edge, beyond that
// outside the tube.
double across_tube(double x, double y) {
  const double e = std::hypot((x - kCx) / kRx, (y - kCy) / kRy);
  return (e - 1.0) / kTube;
}

void draw_wheel_half(Canvas& canvas, bool front) {
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const double s = across_tube(x + 0.5, y + 0.5);
      if (std::abs(s) > 1.0 || (y + 0.5 > kCy) != front) continue;
      const double dx = (x + 0.5 - kCx) / kRx, dy = (y + 0.5 - kCy) / kRy;
      const double len = std::hypot(dx, dy);
      const double up = std::sqrt(1.0 - s * s);
      double k = 0.15 + 0.9 * lambert(dx / len * s, dy / len * s * 0.5 - up * 0.7, up * 0.7);
      // Panel seams every few degrees of the wheel.
      const double angle = std::atan2(dy, dx);
      if (std::fmod(angle + 7.0, 0.42) < 0.05) k *= 0.55;
      canvas.paint(x, y, scaled(rgb::kSteel, k));
      if (std::abs(s) < 0.25 && std::fmod(angle + 7.0, 0.21) < 0.07 && k > 0.35) {
        canvas.set(x, y, front ? 68 : 92);  // lit windows along the middle of the tube
      }
    }
  }
}

void draw_spokes(Canvas& canvas) {
  for (double angle : {0.6, 2.55, 3.75, 5.6}) {
    const int x = static_cast<int>(kCx + std::cos(angle) * kRx * (1 - kTube));
    const int y = static_cast<int>(kCy + std::sin(angle) * kRy * (1 - kTube));
    canvas.line(static_cast<int>(kCx), static_cast<int>(kCy), x, y, 25);
    canvas.line(static_cast<int>(kCx), static_cast<int>(kCy) + 1, x, y + 1, 21);
  }
}

void draw_spindle(Canvas& canvas) {
  shade_upright_cylinder(canvas, 101, 6, 107, 56, rgb::kSteel);
  for (int y = 10; y < 56; y += 7) canvas.line(101, y, 107, y, 21);
  shade_sphere(canvas, 104.5, 31.5, 7, [](double, double) { return Colour{46, 48, 52}; });
  canvas.fill_rect(103, 29, 106, 30, 44);  // the hub's control room
  canvas.fill_rect(100, 3, 108, 5, 24);    // the docking collar at the top
  canvas.set(100, 2, 40);
  canvas.set(108, 2, 48);
}

void draw_solar_wings(Canvas& canvas) {
  canvas.line(76, 52, 132, 52, 23);
  for (int side : {-1, 1}) {
    const int x0 = side < 0 ? 77 : 113;
    for (int y = 47; y <= 57; ++y) {
      for (int x = x0; x <= x0 + 18; ++x) {
        const int cx = (x - x0) % 5, cy = (y - 47) % 4;
        const bool glint = cx == 1 && cy == 1 && (x - x0 + y) % 3 != 0;
        canvas.set(x, y, cx == 0 || cy == 0 ? 19 : glint ? 55 : (cx + cy > 4 ? 104 : 1));
      }
    }
  }
}

void draw_shuttle(Canvas& canvas) {
  // Small, nose to the right, its engine trail fading behind it.
  for (int i = 0; i < 16; ++i) canvas.set(44 - i, 16 + (i > 9 ? 1 : 0), i < 4 ? 43 : 113);
  canvas.fill_polygon({{45, 13}, {54, 15}, {56, 16}, {54, 17}, {45, 19}}, 27);
  canvas.line(45, 13, 53, 15, 30);
  canvas.set(54, 16, 76);
  canvas.set(55, 16, 52);
  canvas.line(45, 19, 53, 17, 21);
}

}  // namespace

Canvas make_station(const ArtSources&) {
  Canvas canvas(160, 60);
  draw_planet_limb(canvas);
  star_field(canvas, 7, 170, 0, 0, 159, 59);
  draw_wheel_half(canvas, false);
  draw_spindle(canvas);
  draw_spokes(canvas);
  draw_wheel_half(canvas, true);
  draw_solar_wings(canvas);
  draw_shuttle(canvas);
  return canvas;
}

}  // namespace dh::art
