// "gameover.img": the ship broken in two and burning, drifting through a dim red nebula, and
// "GAME" over "OVER" in fiery capitals.
#include <cmath>
#include <vector>

#include "tools/asset_builder/image_pictures.h"
#include "tools/asset_builder/image_scene.h"

namespace dh::art {

namespace {

void draw_nebula(Canvas& canvas) {
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const double cloud = std::sin(x * 0.06 + std::sin(y * 0.11) * 2.0) +
                           std::sin(y * 0.09 - x * 0.025) + 0.5 * std::sin(x * 0.17 + y * 0.13);
      if (cloud < 0.6) continue;
      const double k = std::min(1.0, (cloud - 0.6) / 1.6);
      canvas.paint(x, y, Colour{4 + 20 * k, 0, 4 + 9 * k});
    }
  }
}

// One piece of the ship, cut off at a jagged line through its middle, turned by angle about
// its own middle and put, shrunk to scale, with that middle at (cx, cy).
struct Piece {
  bool front;  // the nose half, or the rear half
  double angle, cx, cy;
};

constexpr double kScale = 0.75;

bool on_front_side(double x, double y) {
  return x > 86 + 2.5 * std::sin(y * 1.9);
}

void draw_piece(Canvas& canvas, const Piece& piece) {
  const double mid_x = piece.front ? 106 : 66, mid_y = 30;
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < 76; ++x) {
      // Back from the picture into the ship's own place.
      const double dx = (x + 0.5 - piece.cx) / kScale, dy = (y + 0.5 - piece.cy) / kScale;
      const double sx = mid_x + dx * std::cos(piece.angle) + dy * std::sin(piece.angle);
      const double sy = mid_y - dx * std::sin(piece.angle) + dy * std::cos(piece.angle);
      Colour colour;
      if (on_front_side(sx, sy) != piece.front || !ship_side_colour(sx, sy, colour)) continue;
      if (std::abs(sx - 86 - 2.5 * std::sin(sy * 1.9)) < 2.5) colour = {16, 10, 6};  // scorched
      canvas.paint(x, y, colour);
    }
  }
}

// Where the broken end of a piece lies in the picture.
Point break_point(const Piece& piece) {
  const double dx = (86 - (piece.front ? 106 : 66)) * kScale;
  return {piece.cx + dx * std::cos(piece.angle), piece.cy + dx * std::sin(piece.angle)};
}

const Piece kFront{true, 0.45, 54, 36};
const Piece kRear{false, -0.3, 20, 22};

void draw_fire(Canvas& canvas) {
  // Flames from both broken ends, hottest where the hull tore.
  Random random(66);
  for (const Point& at : {break_point(kFront), break_point(kRear)}) {
    const double cx = at.x, cy = at.y;
    for (int i = 0; i < 110; ++i) {
      const double a = random.unit() * 6.283, r = random.unit() * random.unit() * 9.5;
      const int x = static_cast<int>(cx + std::cos(a) * r),
                y = static_cast<int>(cy + std::sin(a) * r * 0.8);
      canvas.set(x, y, r < 2 ? 15 : r < 3.5 ? 44 : r < 5.5 ? 42 : 40);
    }
  }
  // Debris and sparks thrown out of the break.
  for (int i = 0; i < 40; ++i) {
    const double a = random.unit() * 6.283, r = 8 + random.unit() * 26;
    const int x = static_cast<int>(37 + std::cos(a) * r),
              y = static_cast<int>(28 + std::sin(a) * r * 0.6);
    if (canvas.inside(x, y) && canvas.at(x, y) < 16) canvas.set(x, y, i % 3 ? 24 : 43);
  }
}

std::uint8_t fire_letter(int y, int top, int edge) {
  static constexpr std::uint8_t kRamp[] = {44, 44, 43, 43, 42, 42, 41, 40, 40, 40, 112, 112};
  if (edge == kLitEdge) return 68;
  if (edge == kShadedEdge) return 112;
  const int band = (y - top) / 2;
  return kRamp[band < 0 ? 0 : band > 11 ? 11 : band];
}

}  // namespace

Canvas make_gameover(const ArtSources& sources) {
  Canvas canvas(160, 60);
  draw_nebula(canvas);
  star_field(canvas, 404, 90, 0, 0, 159, 59);
  draw_piece(canvas, kFront);
  draw_piece(canvas, kRear);
  draw_fire(canvas);
  const int left = 76;
  for (const auto& line : {std::pair{"GAME", 5}, {"OVER", 32}}) {
    const char* word = line.first;
    const int top = line.second;
    const int width = lettering_width(sources.letters, word, 2, 3);
    const int x = left + (82 - width) / 2;
    draw_lettering(canvas, sources.letters, word, x + 1, top + 2, 2, 3,
                   [](int, int, int) { return std::uint8_t{184}; });  // the drop shadow
    draw_lettering(
        canvas, sources.letters, word, x, top, 2, 3,
        [top](int, int y, int edge) { return fire_letter(y, top, edge); }, 184);
  }
  return canvas;
}

}  // namespace dh::art
