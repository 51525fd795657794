// Shapes shared by the pictures: star fields, lit spheres and cylinders, gradients, lettering.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/asset_builder/image_canvas.h"
#include "tools/asset_builder/image_textart.h"

namespace dh::art {

// Colours in 6-bit DAC units, chosen near the palette's own so that shading stays clean.
namespace rgb {
inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kWhite{63, 63, 63};
inline constexpr Colour kSteel{40, 42, 46};
}  // namespace rgb

// Direction of the light, from the upper left and the viewer's side.
struct Light {
  double x = -0.55, y = -0.6, z = 0.58;
};
// Lambert brightness, 0 to 1, of a surface normal.
double lambert(double nx, double ny, double nz, const Light& light = {});

// A ramp of palette indexes from dark to light; a shade 0 to 1 picks along it, and an ordered
// pattern at (x, y) mixes neighbouring entries where the shade falls between them.
using Ramp = std::vector<std::uint8_t>;
std::uint8_t ramp_index(const Ramp& ramp, double shade, int x, int y);

// Scattered stars of a few brightnesses inside the rectangle, drawn only over black.
void star_field(Canvas& canvas, std::uint32_t seed, int count, int x1, int y1, int x2, int y2);

// A lit sphere: surface(u, v) gives the colour at the point with sphere coordinates u, v in
// -1..1 (the unlit colour); the light darkens it down to the given ambient share.
using Surface = std::function<Colour(double u, double v)>;
void shade_sphere(Canvas& canvas, double cx, double cy, double r, const Surface& surface,
                  double ambient = 0.12, const Light& light = {});

// A box lit from the left: light face colour on the left, shaded to the right.
void shade_box(Canvas& canvas, int x1, int y1, int x2, int y2, const Colour& colour);
// A cylinder standing upright, lit from the left.
void shade_upright_cylinder(Canvas& canvas, int x1, int y1, int x2, int y2, const Colour& colour);
// A cylinder lying along x, lit from above.
void shade_lying_cylinder(Canvas& canvas, int x1, int y1, int x2, int y2, const Colour& colour);

// The mining ship seen from its side, nose to the right, in the hangar picture's own place
// (x 44 to 128, y 15 to 41): its colour at a point, false where the ship is not.
bool ship_side_colour(double x, double y, Colour& out);

// Capitals from the letter set, each glyph pixel drawn as a scale x scale block: fill(x, y, edge)
// colours the letter body, where edge is kLitEdge on its top and left rim, kShadedEdge on its
// bottom and right rim and 0 inside; a one-pixel outline surrounds it. Returns the width drawn.
inline constexpr int kLitEdge = 1, kShadedEdge = 2;
using Fill = std::function<std::uint8_t(int x, int y, int edge)>;
int draw_lettering(Canvas& canvas, const SpriteSet& letters, const std::string& text, int x, int y,
                   int scale, int spacing, const Fill& fill, int outline = -1);
int lettering_width(const SpriteSet& letters, const std::string& text, int scale, int spacing);

}  // namespace dh::art
