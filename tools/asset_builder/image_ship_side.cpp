// The mining ship seen from its side, shared by the hangar and the wreck.
#include <cmath>
#include <vector>

#include "tools/asset_builder/image_scene.h"

namespace dh::art {

namespace {

const std::vector<Point> kHull = {{52, 27},  {62, 24},  {100, 24}, {114, 28},
                                  {124, 33}, {114, 39}, {60, 41},  {52, 38}};
const std::vector<Point> kFin = {{56, 25}, {66, 24}, {62, 15}, {57, 15}};
const std::vector<Point> kCanopy = {{94, 24}, {104, 24}, {114, 28}, {98, 29}};
const std::vector<Point> kScoop = {{116, 36}, {128, 38}, {128, 40}, {114, 39}};

bool hull_detail(double x, double y, Colour& out) {
  // Callers pass pixel centres, so floor gives the pixel's own row and column.
  const int row = static_cast<int>(std::floor(y)), col = static_cast<int>(std::floor(x));
  if (row == 33 && col >= 60 && col <= 116) {
    out = {63, 31, 0};  // the company stripe
    return true;
  }
  if (row == 34 && col >= 60 && col <= 114) {
    out = {28, 14, 0};
    return true;
  }
  // Windows repeat every 5 columns from 66, three lit and two plain; the limit of 93 leaves the
  // last one, at 91, two columns wide.
  if ((row == 28 || row == 29) && col >= 66 && col < 93 && (col - 66) % 5 < 3) {
    out = {63, 63, 31};  // cabin windows
    return true;
  }
  return false;
}

}  // namespace

// The parts overlap and the first hit wins: canopy before hull, hull before fin, bell and scoop.
// out is written only when the result is true.
bool ship_side_colour(double x, double y, Colour& out) {
  if (inside_polygon(kCanopy, x, y)) {
    // A glint about 1.2 high that drops 0.15 a column and ends at x 107.
    out = std::abs((y - 25.5) - (x - 99) * 0.15) < 0.6 && x < 107 ? Colour{31, 63, 63}
                                                                  : Colour{0, 47, 63};
    return true;
  }
  if (inside_polygon(kHull, x, y)) {
    // Falls from 1.1 at y 24 to 0.35 at the keel, y 41.
    if (!hull_detail(x, y, out)) out = scaled(Colour{46, 48, 52}, 1.1 - 0.75 * (y - 24) / 17.0);
    return true;
  }
  if (inside_polygon(kFin, x, y)) {
    out = y < 16 ? Colour{50, 50, 50} : Colour{36, 36, 36};
    return true;
  }
  if (x >= 46 && x < 53 && y >= 28 && y < 38) {  // the engine bell, lit from the left
    out = scaled(Colour{36, 34, 32}, 1.2 - 0.1 * (x - 46));
    if (x < 47) out = {63, 31, 0};
    return true;
  }
  if (inside_polygon(kScoop, x, y)) {
    out = {24, 24, 24};
    return true;
  }
  return false;
}

}  // namespace dh::art
