// "planet.img": a banded planet with a tilted ring system, two of its moons and the stars.
#include <cmath>

#include "tools/asset_builder/image_pictures.h"
#include "tools/asset_builder/image_scene.h"

namespace dh::art {

namespace {

constexpr double kCx = 80, kCy = 30, kR = 21;  // the planet
constexpr double kTilt = -0.24;                // the ring plane, turned from level
constexpr double kRingRx = 58, kRingRy = 12.5;

// The planet's cloud bands by latitude, stirred a little so that they do not look ruled.
Colour band_colour(double u, double v) {
  static constexpr Colour kBands[] = {{46, 32, 14}, {60, 48, 28}, {54, 34, 10}, {62, 56, 34},
                                      {44, 24, 6},  {60, 46, 24}, {40, 22, 8},  {62, 54, 30}};
  const double lat = v + 0.045 * std::sin(u * 9 + v * 14) + 0.02 * std::sin(u * 23);
  const int band = static_cast<int>(std::floor((lat + 1.0) * 4.2)) % 8;
  return kBands[band < 0 ? 0 : band];
}

// Where a point lies in the ring plane: its radius as a share of the ring's outer edge, and
// whether it is on the near (front) half.
struct RingPoint {
  double radius;
  bool front;
};

RingPoint ring_point(double x, double y) {
  const double dx = x - kCx, dy = y - kCy;
  const double p = dx * std::cos(kTilt) + dy * std::sin(kTilt);
  const double q = -dx * std::sin(kTilt) + dy * std::cos(kTilt);
  return {std::hypot(p / kRingRx, q / kRingRy), q > 0};
}

// The ring's colour at a radius, or nothing (a gap, or off the ring).
bool ring_colour(double radius, Colour& out) {
  if (radius < 0.52 || radius > 1.0) return false;
  if (radius > 0.78 && radius < 0.81) return false;  // the wide gap
  if (radius < 0.6) {
    out = {26, 24, 20};
  } else if (radius < 0.78) {
    out = radius < 0.7 ? Colour{50, 46, 38} : Colour{58, 54, 46};
  } else {
    out = radius < 0.92 ? Colour{44, 40, 34} : Colour{32, 30, 26};
  }
  return true;
}

void draw_ringed_planet(Canvas& canvas) {
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const double px = x + 0.5, py = y + 0.5;
      const RingPoint ring = ring_point(px, py);
      Colour colour;
      const bool on_ring = ring_colour(ring.radius, colour);
      const double u = (px - kCx) / kR, v = (py - kCy) / kR;
      const double d = u * u + v * v;
      if (on_ring && (ring.front || d > 1.0)) {
        // The far ring passes into the planet's shadow behind it, on the side away from the light.
        const bool shadowed = !ring.front && u > 0.4 && std::abs(v + 0.2) < 0.9;
        canvas.paint(x, y, scaled(colour, shadowed ? 0.4 : 1.0));
      } else if (d <= 1.0) {
        double k = 0.1 + 0.9 * lambert(u, v, std::sqrt(1 - d));
        // The ring's shadow across the planet, just above the near ring.
        const RingPoint shade = ring_point(px + 2.5, py + 4.0);
        Colour unused;
        if (shade.front && ring_colour(shade.radius, unused)) k *= 0.5;
        canvas.paint(x, y, scaled(band_colour(u, v), k));
      }
    }
  }
}

}  // namespace

Canvas make_planet(const ArtSources&) {
  Canvas canvas(160, 60);
  star_field(canvas, 41, 170, 0, 0, 159, 59);
  draw_ringed_planet(canvas);
  shade_sphere(canvas, 143, 13, 5, [](double u, double v) {
    return std::sin(u * 9) * std::cos(v * 7) > 0.4 ? Colour{30, 30, 30} : Colour{44, 43, 41};
  });
  shade_sphere(canvas, 19, 47, 3.2, [](double, double) { return Colour{34, 44, 60}; });
  return canvas;
}

}  // namespace dh::art
