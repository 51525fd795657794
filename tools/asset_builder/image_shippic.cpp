// "shippic.img": the mining ship in the research hangar, held in a cradle between two
// scaffold towers under a gantry crane, a welding arm at work on its hull.
#include <cmath>

#include "tools/asset_builder/image_pictures.h"
#include "tools/asset_builder/image_scene.h"

namespace dh::art {

namespace {

constexpr int kFloorY = 46;

void draw_hall(Canvas& canvas) {
  // The back wall: dark panels between lighter ribs, lamps under the roof.
  for (int y = 0; y < kFloorY; ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      Colour wall = mix(Colour{8, 9, 14}, Colour{16, 18, 24}, y / 45.0);
      if (x % 20 == 0) wall = {24, 26, 32};
      if (x % 20 == 1) wall = {6, 6, 10};
      if (y % 15 == 14) wall = scaled(wall, 0.6);
      canvas.paint(x, y, wall);
    }
  }
  for (int x = 10; x < canvas.width(); x += 40) {
    canvas.fill_rect(x - 3, 0, x + 3, 1, 92);
    for (int y = 2; y < 12; ++y) {
      for (int dx = -y / 2 - 2; dx <= y / 2 + 2; ++dx) {
        if ((x + dx + y) % 2 == 0)
          canvas.paint(x + dx, y, mix(Colour{36, 36, 30}, Colour{16, 18, 24}, y / 12.0), 0);
      }
    }
  }
}

void draw_floor(Canvas& canvas) {
  for (int y = kFloorY; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      canvas.paint(x, y, mix(Colour{20, 20, 22}, Colour{34, 34, 36}, (y - kFloorY) / 13.0));
    }
  }
  // Floor seams running toward the far wall, and the hazard stripe along its edge.
  for (int i = -6; i <= 6; ++i) {
    canvas.line(80 + i * 14, kFloorY + 1, 80 + i * 40, canvas.height() - 1, 21);
  }
  canvas.line(0, 52, canvas.width() - 1, 52, 21);
  for (int x = 0; x < canvas.width(); ++x) {
    canvas.set(x, kFloorY, (x / 4) % 2 ? 44 : 16);
  }
}

void draw_scaffold(Canvas& canvas, int x1, int x2) {
  for (int x : {x1, x2}) canvas.fill_rect(x, 8, x + 1, kFloorY + 3, 114);
  for (int y = 10; y < kFloorY; y += 9) {
    canvas.line(x1 + 1, y, x2, y + 9, 138);
    canvas.line(x2, y, x1 + 1, y + 9, 138);
  }
  for (int y : {20, 36}) {
    canvas.fill_rect(x1 - 2, y, x2 + 3, y + 1, 23);  // the walkway
    canvas.line(x1 - 2, y - 4, x2 + 3, y - 4, 43);   // and its rail
    for (int x = x1 - 2; x <= x2 + 3; x += 4) canvas.line(x, y - 4, x, y, 43);
  }
}

void draw_gantry(Canvas& canvas) {
  canvas.fill_rect(0, 4, canvas.width() - 1, 6, 24);
  for (int x = 0; x < canvas.width(); x += 6) canvas.line(x, 6, x + 3, 4, 20);
  canvas.fill_rect(84, 7, 92, 10, 43);  // the trolley
  canvas.line(86, 11, 86, 22, 26);
  canvas.line(90, 11, 90, 22, 26);
}

void draw_ship(Canvas& canvas) {
  for (int y = 14; y <= 42; ++y) {
    for (int x = 44; x <= 128; ++x) {
      Colour colour;
      if (ship_side_colour(x + 0.5, y + 0.5, colour)) canvas.paint(x, y, colour);
    }
  }
}

void draw_cradle_and_welder(Canvas& canvas) {
  for (int x : {68, 100}) {
    canvas.fill_polygon(
        {{x - 5.0, kFloorY + 1.0}, {x - 1.0, 40}, {x + 3.0, 40}, {x + 7.0, kFloorY + 1.0}}, 22);
    canvas.line(x - 1, 40, x + 3, 40, 26);
  }
  // The welding arm reaches from the right tower to the ship's belly.
  canvas.line(132, 30, 122, 44, 43);
  canvas.line(133, 30, 123, 44, 114);
  canvas.line(122, 44, 112, 41, 43);
  static constexpr int kSparks[][3] = {{111, 40, 15}, {110, 41, 68}, {112, 42, 44}, {109, 43, 92},
                                       {113, 44, 43}, {108, 42, 44}, {111, 45, 42}, {107, 44, 92}};
  for (const auto& spark : kSparks)
    canvas.set(spark[0], spark[1], static_cast<std::uint8_t>(spark[2]));
}

}  // namespace

Canvas make_shippic(const ArtSources&) {
  Canvas canvas(160, 60);
  draw_hall(canvas);
  draw_floor(canvas);
  draw_gantry(canvas);
  draw_scaffold(canvas, 20, 32);
  draw_scaffold(canvas, 132, 144);
  draw_ship(canvas);
  draw_cradle_and_welder(canvas);
  return canvas;
}

}  // namespace dh::art
