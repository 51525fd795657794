// "driftlogo.img": the title "DRIFT" over "HAUL" in slanted chrome capitals, rising over the
// glowing rim of a planet among the stars.
#include <cmath>

#include "tools/asset_builder/image_pictures.h"
#include "tools/asset_builder/image_scene.h"

namespace dh::art {

namespace {

constexpr int kWidth = 178, kHeight = 92;
constexpr int kScale = 3, kSpacing = 4;
constexpr double kSlant = 0.25;  // pixels to the right per row upward
constexpr double kPlanetX = 89, kPlanetY = 300, kPlanetR = 225;

void draw_planet_rim(Canvas& canvas) {
  for (int y = 40; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const double d = std::hypot(x + 0.5 - kPlanetX, y + 0.5 - kPlanetY) - kPlanetR;
      if (d < 0) {
        // The night side, with the last light along its edge.
        const double k = std::max(0.0, 1.0 + d / 6.0);
        canvas.paint(x, y, mix(Colour{2, 4, 12}, Colour{20, 40, 63}, k * k));
      } else if (d < 1.5) {
        canvas.set(x, y, 76);
      } else if (d < 14) {
        const double k = 1.0 - (d - 1.5) / 12.5;
        canvas.paint(x, y, scaled(Colour{10, 24, 50}, k * k * k));
      }
    }
  }
}

// The chrome: a bright sky above a dark horizon line through the middle of each letter, warm
// ground below it, lit and shaded rims.
std::uint8_t chrome(int row, int edge) {
  static constexpr std::uint8_t kRows[36] = {15, 15, 100, 100, 76, 76, 76,  11,  11,  52, 52, 53,
                                             53, 53, 54,  54,  54, 1,  104, 104, 43,  43, 67, 67,
                                             43, 43, 42,  42,  42, 6,  6,   114, 114, 66, 68, 92};
  if (edge == kLitEdge) return row < 18 ? 15 : 92;
  if (edge == kShadedEdge) return row < 18 ? 1 : 114;
  return kRows[std::clamp(row, 0, 35)];
}

// Draws a word upright into a scratch canvas, then slants it onto the logo.
void draw_word(Canvas& canvas, const SpriteSet& letters, const std::string& word, int top) {
  const int width = lettering_width(letters, word, kScale, kSpacing);
  const int rows = sprite_named(letters, "A").height * kScale;
  Canvas upright(width + 4, rows + 4);
  draw_lettering(
      upright, letters, word, 2, 2, kScale, kSpacing,
      [](int, int y, int edge) { return chrome(y - 2, edge); }, 16);
  const int slant = static_cast<int>((rows + 4) * kSlant);
  const int left = (kWidth - width - 4 - slant) / 2;
  for (int y = 0; y < upright.height(); ++y) {
    const int shift = static_cast<int>(std::lround((upright.height() - 1 - y) * kSlant));
    for (int x = 0; x < upright.width(); ++x) {
      const std::uint8_t c = upright.at(x, y);
      if (c == 0) continue;
      canvas.set(left + x + shift, top + y, c);
      // A dark shadow to the lower right lifts the letters off the stars.
      if (canvas.inside(left + x + shift + 2, top + y + 2) &&
          canvas.at(left + x + shift + 2, top + y + 2) != 16) {
        canvas.set(left + x + shift + 2, top + y + 2, 16);
      }
    }
  }
}

// A four-pointed glint where the light catches the chrome.
void draw_glint(Canvas& canvas, int x, int y) {
  for (int i = -4; i <= 4; ++i) {
    const std::uint8_t c = std::abs(i) < 2 ? 15 : std::abs(i) < 3 ? 100 : 53;
    canvas.set(x + i, y, c);
    canvas.set(x, y + i, c);
  }
  canvas.set(x - 1, y - 1, 100);
  canvas.set(x + 1, y + 1, 100);
  canvas.set(x + 1, y - 1, 100);
  canvas.set(x - 1, y + 1, 100);
}

}  // namespace

Canvas make_logo(const ArtSources& sources) {
  Canvas canvas(kWidth, kHeight);
  draw_planet_rim(canvas);
  star_field(canvas, 1995, 150, 0, 0, kWidth - 1, kHeight - 1);
  draw_word(canvas, sources.letters, "DRIFT", 2);
  draw_word(canvas, sources.letters, "HAUL", 45);
  draw_glint(canvas, 163, 4);
  draw_glint(canvas, 35, 47);
  return canvas;
}

}  // namespace dh::art
