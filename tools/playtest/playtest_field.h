// The scan field as a player sees it: rocks, enemies and pickups found in the picture by their
// tile images, and a pilot that chooses the next key from what it sees.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dh::playtest {

enum class Thing { rock, enemy, pickup };

struct Seen {
  Thing thing;
  int x, y;                 // the image's top-left corner
  bool remembered = false;  // not in the picture now: where it must be
};

// Finds every 15 x 15 tile of the field by one rare pixel of it, then checks the shape.
class FieldReader {
 public:
  // Learns the shapes from the loaded tiles; call once the game has loaded them.
  void learn();
  bool learned() const { return !shapes_.empty(); }
  std::vector<Seen> read() const;

 private:
  struct Pixel {
    int dx, dy;
    std::uint8_t colour;
  };
  struct Shape {
    Thing thing;
    Pixel anchor;
    std::vector<Pixel> pixels;  // every pixel that is not black
  };
  void add(const std::string& file, Thing thing);
  double match(const Shape& shape, int x, int y) const;

  std::vector<Shape> shapes_;
};

// Object permanence: a rock that passes behind a pickup or the ship is hidden from the
// picture but still falls. What was seen and is not seen now stays, where it must be by now,
// for a while.
class FieldMemory {
 public:
  void clear() { remembered_.clear(); }
  std::vector<Seen> update(const std::vector<Seen>& now, double frames);

 private:
  struct Remembered {
    Seen seen;
    int unseen;  // reads since it was last seen
  };
  std::vector<Remembered> remembered_;
};

// A shot the player fired, as it remembers it: shots climb a pixel a frame.
struct Shot {
  int x, y;
};

// What the ship can see of itself and of the game when a key is due.
struct Cockpit {
  int ship_x;               // the ship's left edge, 90 to 225
  double frames_a_key;      // frames that pass between two keys
  bool may_fire;            // ammunition to spare
  bool wants_ore;           // room in the hold
  std::vector<Shot> shots;  // still climbing
};

enum class Move { stay, left, right, fire };

// The best key for the next moments: a short look-ahead over the ship's positions, keeping
// clear of what falls and flying into what it can collect, firing at rocks overhead.
Move choose_move(const std::vector<Seen>& field, const Cockpit& cockpit);

}  // namespace dh::playtest
