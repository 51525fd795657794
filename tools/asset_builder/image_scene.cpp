/*
 * Draws the shared shapes pixel by pixel into the caller's Canvas. Round shapes work out a surface
 * normal at pixel centres, turn it into a brightness with lambert and scale the unlit colour by
 * it; the box uses a plain gradient instead. Lettering first builds a mask of the whole text and
 * then colours it, because rim and outline depend on neighbouring cells. Later shapes cover
 * earlier ones, except stars, which keep to pixels of index 0.
 */
#include "tools/asset_builder/image_scene.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace dh::art {

// Divides by the light's length, so the light may have any length but zero; the normal must
// already be a unit vector. Normals facing away give 0 rather than a negative brightness.
double lambert(double nx, double ny, double nz, const Light& light) {
  const double length = std::sqrt(light.x * light.x + light.y * light.y + light.z * light.z);
  return std::max(0.0, (nx * light.x + ny * light.y + nz * light.z) / length);
}

std::uint8_t ramp_index(const Ramp& ramp, double shade, int x, int y) {
  static constexpr int kBayer[4][4] = {
      {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // The whole part of position picks an entry and the fraction is roughly the share of pixels that
  // take the next one. With 5 entries, shade 0.6 gives 2.4, so in a 4 x 4 block the six cells
  // holding 0 to 5 take entry 3 and the other ten take entry 2.
  const double position = std::clamp(shade, 0.0, 1.0) * (ramp.size() - 1);
  const int low = static_cast<int>(position);
  const bool up = position - low > (kBayer[y & 3][x & 3] + 0.5) / 16.0;
  return ramp[std::min<std::size_t>(ramp.size() - 1, static_cast<std::size_t>(low + (up ? 1 : 0)))];
}

// count is the number of tries, not of stars: a try that lands on a drawn pixel is dropped. Draw
// whatever should hide the stars first.
void star_field(Canvas& canvas, std::uint32_t seed, int count, int x1, int y1, int x2, int y2) {
  // Mostly faint specks, a few bright ones, the rare star with a small cross.
  static constexpr std::uint8_t kFaint[] = {19, 20, 21, 22, 24, 128, 152};
  Random random(seed);
  for (int i = 0; i < count; ++i) {
    const int x = x1 + random.below(x2 - x1 + 1), y = y1 + random.below(y2 - y1 + 1);
    if (!canvas.inside(x, y) || canvas.at(x, y) != 0) continue;
    const int kind = random.below(20);
    if (kind < 14) {
      canvas.set(x, y, kFaint[random.below(std::size(kFaint))]);
    } else if (kind < 19) {
      static constexpr std::uint8_t kBright[] = {27, 29, 7, 100, 92};
      canvas.set(x, y, kBright[random.below(std::size(kBright))]);
    } else {
      canvas.set(x, y, 15);
      // The arms are tested against the canvas alone, so they may reach one pixel outside the
      // rectangle.
      for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        if (canvas.inside(x + dx, y + dy) && canvas.at(x + dx, y + dy) == 0) {
          canvas.set(x + dx, y + dy, 23);
        }
      }
    }
  }
}

void shade_sphere(Canvas& canvas, double cx, double cy, double r, const Surface& surface,
                  double ambient, const Light& light) {
  for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y) {
    for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
      const double u = (x + 0.5 - cx) / r, v = (y + 0.5 - cy) / r;
      const double d = u * u + v * v;
      if (d > 1.0) continue;
      // u, v and w form a unit normal with w pointing at the viewer; the test above keeps the root
      // real.
      const double w = std::sqrt(1.0 - d);
      const double k = ambient + (1.0 - ambient) * lambert(u, v, w, light);
      canvas.paint(x, y, scaled(surface(u, v), k));
    }
  }
}

void shade_box(Canvas& canvas, int x1, int y1, int x2, int y2, const Colour& colour) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      const double t = x2 == x1 ? 0.0 : static_cast<double>(x - x1) / (x2 - x1);
      double k = 1.0 - 0.45 * t;
      if (y == y1 || x == x1) k = 1.25;  // lit edges
      // Runs after the lit test, so the top right and bottom left corners end up dark.
      if (y == y2 || x == x2) k = 0.45;  // shadowed edges
      // The cap keeps the brightest channel within 63 without changing the hue: a channel of 60
      // allows 1.05 instead of 1.25. The 1.0 avoids dividing by zero for black.
      canvas.paint(
          x, y, scaled(colour, std::min(k, 63.0 / std::max({colour.r, colour.g, colour.b, 1.0}))));
    }
  }
}

namespace {

// Brightness across a cylinder at t (0 to 1 across its width), lit from the low side.
double across_cylinder(double t) {
  const double n = 2.0 * t - 1.0;  // -1 at the lit edge
  const double z = std::sqrt(std::max(0.0, 1.0 - n * n));
  // The peak is 1.13 at t of about 0.15, where normal and light line up; past about 0.85 only the
  // 0.18 remains.
  return 0.18 + 0.95 * lambert(n, 0.0, z, Light{-0.7, 0.0, 0.7});
}

}  // namespace

void shade_upright_cylinder(Canvas& canvas, int x1, int y1, int x2, int y2, const Colour& colour) {
  for (int x = x1; x <= x2; ++x) {
    const double t = (x - x1 + 0.5) / (x2 - x1 + 1);
    for (int y = y1; y <= y2; ++y) canvas.paint(x, y, scaled(colour, across_cylinder(t)));
  }
}

void shade_lying_cylinder(Canvas& canvas, int x1, int y1, int x2, int y2, const Colour& colour) {
  for (int y = y1; y <= y2; ++y) {
    const double t = (y - y1 + 0.5) / (y2 - y1 + 1);
    for (int x = x1; x <= x2; ++x) canvas.paint(x, y, scaled(colour, across_cylinder(t)));
  }
}

int lettering_width(const SpriteSet& letters, const std::string& text, int scale, int spacing) {
  int width = 0;
  for (char c : text) {
    // Halves before scaling, as letter_mask does; the two must agree or the pen would leave the
    // mask. An A 7 wide at scale 2 gives a space of 6, not 7.
    const int glyph = c == ' ' ? sprite_named(letters, "A").width / 2
                               : sprite_named(letters, std::string(1, c)).width;
    width += glyph * scale + spacing;
  }
  // Spacing goes between letters, so the one added after the last is taken off.
  return text.empty() ? 0 : width - spacing;
}

namespace {

// The letters' shape, with a one-pixel margin so that an outline can go around all of it.
struct LetterMask {
  int width, height;
  std::vector<bool> set;

  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height &&
           set[static_cast<std::size_t>(y * width + x)];
  }
  // Diagonal neighbours count too, so the outline has filled corners.
  bool next_to_set(int x, int y) const {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (at(x + dx, y + dy)) return true;
      }
    }
    return false;
  }
};

// Glyphs must be no taller than A, whose height sets the mask's rows.
LetterMask letter_mask(const SpriteSet& letters, const std::string& text, int scale, int spacing) {
  const int space = sprite_named(letters, "A").width / 2 * scale + spacing;
  LetterMask mask{lettering_width(letters, text, scale, spacing) + 2,
                  sprite_named(letters, "A").height * scale + 2,
                  {}};
  mask.set.assign(static_cast<std::size_t>(mask.width * mask.height), false);
  int pen = 1;
  for (char c : text) {
    if (c == ' ') {
      pen += space;
      continue;
    }
    const Sprite& glyph = sprite_named(letters, std::string(1, c));
    for (int gy = 0; gy < glyph.height * scale; ++gy) {
      for (int gx = 0; gx < glyph.width * scale; ++gx) {
        if (glyph.at(gx / scale, gy / scale) == kTransparent) continue;
        mask.set[static_cast<std::size_t>((gy + 1) * mask.width + pen + gx)] = true;
      }
    }
    pen += glyph.width * scale + spacing;
  }
  return mask;
}

}  // namespace

int draw_lettering(Canvas& canvas, const SpriteSet& letters, const std::string& text, int x, int y,
                   int scale, int spacing, const Fill& fill, int outline) {
  const LetterMask mask = letter_mask(letters, text, scale, spacing);
  for (int my = 0; my < mask.height; ++my) {
    for (int mx = 0; mx < mask.width; ++mx) {
      // Takes the margin off again, so x, y is the corner of the letters and an outline lies one
      // pixel outside it.
      const int px = x + mx - 1, py = y + my - 1;
      if (mask.at(mx, my)) {
        // Lit is tested first, so a stroke one pixel wide is lit along its whole length.
        const int edge = !mask.at(mx - 1, my) || !mask.at(mx, my - 1)   ? kLitEdge
                         : !mask.at(mx + 1, my) || !mask.at(mx, my + 1) ? kShadedEdge
                                                                        : 0;
        canvas.set(px, py, fill(px, py, edge));
      } else if (outline >= 0 && mask.next_to_set(mx, my)) {
        canvas.set(px, py, static_cast<std::uint8_t>(outline));
      }
    }
  }
  return mask.width - 2;
}

}  // namespace dh::art
