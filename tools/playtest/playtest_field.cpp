#include "tools/playtest/playtest_field.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>

#include "core/game_images.h"
#include "toolkit/screen.h"

namespace dh::playtest {

namespace {

// The scan field inside its frame, and where the ship flies.
constexpr int kLeft = 90, kRight = 239, kTop = 25, kBottom = 174;
constexpr int kShipY = 155, kShipLeft = 90, kShipRight = 225, kStep = 3;
// A shape is taken as seen when this share of its pixels is in place, its rare anchor pixel
// included: falling objects erase and overdraw one another, and a pickup drawn over a rock
// hides most of it. Tried at 0.3 to 0.8: below 0.4 the player sees what it must.
constexpr double kSeenShare = 0.3;
constexpr int kLookAhead = 14;  // keys

int speed(Thing thing) {
  return thing == Thing::rock ? 2 : thing == Thing::enemy ? 3 : 1;
}

// The game's collision test between an object and the ship.
bool touches(int ox, int oy, int sx, int sy, int margin = 0) {
  return ox + 10 + margin >= sx && ox <= sx + 10 + margin && oy + 12 >= sy && oy <= sy + 12;
}
// The ship keeps this many pixels clear of a falling object's side: the picture is read only
// every other frame or so, and the ship answers a frame late.
constexpr int kClearance = 3;

// Where the ship would like to be: under the first pickup it can reach in time, or under a
// rock to shoot while there is room for ore; its own place when there is neither.
int drift_target(const std::vector<Seen>& field, const Cockpit& cockpit) {
  int target = cockpit.ship_x, soonest = 1 << 30;
  for (const Seen& s : field) {
    if (s.thing != Thing::pickup || s.y <= kTop) continue;
    const int frames_left = kShipY - 12 - s.y;
    const double frames_needed = (std::abs(s.x - cockpit.ship_x) / kStep) * cockpit.frames_a_key;
    if (frames_left >= frames_needed && frames_left < soonest) {
      soonest = frames_left;
      target = s.x;
    }
  }
  if (soonest != 1 << 30 || !cockpit.wants_ore || !cockpit.may_fire) return target;
  // No ore to catch: the rock whose column the ship reaches first, while it is still high
  // enough to be shot, and not already met by a shot.
  int nearest = 1 << 30;
  for (const Seen& s : field) {
    if (s.thing != Thing::rock || s.remembered || s.y > 100) continue;
    const bool covered = std::any_of(
        cockpit.shots.begin(), cockpit.shots.end(),
        [&](const Shot& shot) { return shot.x >= s.x && shot.x <= s.x + 13 && shot.y > s.y; });
    const int distance = std::abs(s.x - cockpit.ship_x);
    if (!covered && distance < nearest) {
      nearest = distance;
      target = s.x;
    }
  }
  return target;
}

}  // namespace

void FieldReader::add(const std::string& file, Thing thing) {
  const ImageBuffer& image = tile_image(file);
  Shape shape{thing, {}, {}};
  std::map<int, int> uses;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const std::uint8_t colour = image.pixel(x, y);
      if (colour == 0) continue;
      shape.pixels.push_back({x, y, colour});
      ++uses[colour];
    }
  }
  if (shape.pixels.empty()) return;
  // The anchor: a pixel of the colour this shape uses least, away from the edges that erase.
  shape.anchor = shape.pixels.front();
  int best = 1 << 30;
  for (const Pixel& p : shape.pixels) {
    const int score = uses[p.colour] * 4 + std::abs(p.dy - 7) + std::abs(p.dx - 7);
    if (score < best) {
      best = score;
      shape.anchor = p;
    }
  }
  shapes_.push_back(shape);
}

void FieldReader::learn() {
  shapes_.clear();
  add("rock2_t.img", Thing::rock);
  add("enemy1_t.img", Thing::enemy);
  for (const char* file :
       {"rock_t.img", "pwr_t.img", "heal_t.img", "cre_t.img", "arm_t.img", "shd_t.img"}) {
    add(file, Thing::pickup);
  }
}

double FieldReader::match(const Shape& shape, int x, int y) const {
  int same = 0;
  for (const Pixel& p : shape.pixels) {
    const int px = x + p.dx, py = y + p.dy;
    if (px < kLeft || px > kRight || py < kTop || py > kBottom) continue;
    same += dh::screen.at(px, py) == p.colour;
  }
  return static_cast<double>(same) / static_cast<double>(shape.pixels.size());
}

std::vector<Seen> FieldReader::read() const {
  struct Candidate {
    Seen seen;
    double share;
  };
  std::vector<Candidate> found;
  for (int py = kTop; py <= kBottom; ++py) {
    for (int px = kLeft; px <= kRight; ++px) {
      const std::uint8_t colour = dh::screen.at(px, py);
      if (colour == 0) continue;
      for (const Shape& shape : shapes_) {
        if (shape.anchor.colour != colour) continue;
        const int x = px - shape.anchor.dx, y = py - shape.anchor.dy;
        const double share = match(shape, x, y);
        if (share >= kSeenShare) found.push_back({{shape.thing, x, y}, share});
      }
    }
  }
  // Where two pickups' shapes claim much the same place, the better match is what is there.
  // Rocks and enemies are all kept: two of them may well overlap.
  std::stable_sort(found.begin(), found.end(),
                   [](const Candidate& a, const Candidate& b) { return a.share > b.share; });
  std::vector<Seen> seen;
  for (const Candidate& c : found) {
    const bool taken =
        c.seen.thing == Thing::pickup && std::any_of(seen.begin(), seen.end(), [&](const Seen& s) {
          return s.thing == Thing::pickup && std::abs(s.x - c.seen.x) < 8 &&
                 std::abs(s.y - c.seen.y) < 8;
        });
    if (!taken) seen.push_back(c.seen);
  }
  return seen;
}

std::vector<Seen> FieldMemory::update(const std::vector<Seen>& now, double frames) {
  constexpr int kForgetAfter = 12;
  std::vector<Remembered> next;
  for (const Seen& s : now) next.push_back({s, 0});
  for (const Remembered& old : remembered_) {
    if (old.seen.thing == Thing::pickup || old.unseen >= kForgetAfter) continue;
    Seen moved = old.seen;
    moved.y += static_cast<int>(speed(moved.thing) * frames + 0.5);
    if (moved.y > kShipY) continue;  // it has left the field or been placed at the top again
    const bool still_seen = std::any_of(now.begin(), now.end(), [&](const Seen& s) {
      return s.thing == moved.thing && std::abs(s.x - moved.x) <= 1 && std::abs(s.y - moved.y) <= 5;
    });
    moved.remembered = true;
    if (!still_seen) next.push_back({moved, old.unseen + 1});
  }
  remembered_ = next;
  std::vector<Seen> field;
  for (const Remembered& r : remembered_) field.push_back(r.seen);
  return field;
}

namespace {

constexpr int kPositions = (kShipRight - kShipLeft) / kStep + 1;
using Positions = std::array<double, kPositions>;

// What befalls the ship at position i after k keys: +10 a hit, minus the worth of a pickup
// at its first touch.
double step_cost(const std::vector<Seen>& field, const Cockpit& cockpit, int k, int i) {
  const double frames = k * cockpit.frames_a_key;
  const int sx = kShipLeft + i * kStep;
  double step = 0;
  for (const Seen& s : field) {
    const int oy = s.y + static_cast<int>(speed(s.thing) * frames + 0.5);
    const int clearance = s.thing == Thing::pickup ? 0 : kClearance;
    if (oy > kShipY + 12 || !touches(s.x, oy, sx, kShipY, clearance)) continue;
    if (s.thing != Thing::pickup) {
      step += 10.0;
      continue;
    }
    const int before = s.y + static_cast<int>(frames - cockpit.frames_a_key + 0.5);
    if (k == 0 || before + 12 < kShipY) step -= cockpit.wants_ore ? 3.0 : 1.0;
  }
  return step;
}

// For each position now, the least that is still to come over the look-ahead, the ship moving
// at most one step a key.
Positions costs_from_here(const std::vector<Seen>& field, const Cockpit& cockpit) {
  Positions later{}, now{};
  for (int k = kLookAhead; k >= 0; --k) {
    for (int i = 0; i < kPositions; ++i) {
      double next = 0;
      if (k < kLookAhead) {
        next = later[i];
        if (i > 0) next = std::min(next, later[i - 1]);
        if (i + 1 < kPositions) next = std::min(next, later[i + 1]);
      }
      // Later harm counts a little less: there is still time to react.
      now[i] = step_cost(field, cockpit, k, i) * (1.0 - 0.03 * k) + next;
    }
    later = now;
  }
  return now;
}

// A rock (or an enemy about to ram the ship) straight above that no shot is meeting yet.
bool target_overhead(const std::vector<Seen>& field, const Cockpit& cockpit) {
  if (!cockpit.may_fire) return false;
  const int gun = cockpit.ship_x + 7;
  for (const Seen& s : field) {
    if (s.thing == Thing::pickup || s.remembered) continue;
    if (gun < s.x || gun > s.x + 13 || s.y >= kShipY - 20) continue;
    // An enemy seldom drops anything, and ore is shot only while it can fall into the hold.
    if ((s.thing == Thing::enemy || !cockpit.wants_ore) && s.y <= 100) continue;
    const bool covered = std::any_of(
        cockpit.shots.begin(), cockpit.shots.end(),
        [&](const Shot& shot) { return shot.x >= s.x && shot.x <= s.x + 13 && shot.y > s.y; });
    if (!covered) return true;
  }
  return false;
}

}  // namespace

Move choose_move(const std::vector<Seen>& field, const Cockpit& cockpit) {
  const int here = std::clamp((cockpit.ship_x - kShipLeft) / kStep, 0, kPositions - 1);
  const Positions cost = costs_from_here(field, cockpit);
  const auto value = [&](int i) { return i < 0 || i >= kPositions ? 1e9 : cost[i]; };
  const double stay = value(here), left = value(here - 1), right = value(here + 1);
  if (stay > std::min(left, right) + 1e-9) return left < right ? Move::left : Move::right;
  // Holding still is as good as anything: fire at what is straight above, else go after ore
  // that can still be caught, else line up under a rock to shoot.
  if (target_overhead(field, cockpit)) return Move::fire;
  const int target = drift_target(field, cockpit);
  if (target < cockpit.ship_x - 1 && left <= stay + 0.5) return Move::left;
  if (target > cockpit.ship_x + 1 && right <= stay + 0.5) return Move::right;
  return Move::stay;
}

}  // namespace dh::playtest
