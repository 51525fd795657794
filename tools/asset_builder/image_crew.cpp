// "crew.img": four framed portraits of the crew, as on their personnel files: the bearded
// captain, the pilot with her headset, the engineer with goggles, and a miner in a space helmet.
#include <cmath>

#include "tools/asset_builder/image_pictures.h"
#include "tools/asset_builder/image_scene.h"

namespace dh::art {

namespace {

constexpr int kW = 32, kH = 44;  // the inside of a frame

enum class Hair { short_crop, long_hair, bald };

// Shading ramps, dark to light, picked from the palette by eye: the palette has few mid-tones
// for skin, so these keep faces clear of stray greens and pinks.
const Ramp kFairSkin = {137, 64, 65, 89, 90};
const Ramp kTanSkin = {186, 114, 6, 66, 90};
const Ramp kDarkSkin = {16, 209, 137, 6};
const Ramp kGreyHair = {20, 23, 26, 28, 30};
const Ramp kRedHair = {184, 112, 113, 41, 42};
const Ramp kBlackHair = {16, 17, 18, 20, 22};

struct CrewMember {
  Ramp backdrop, skin, hair, uniform;
  Hair style;
  bool beard, headset, goggles, helmet;
};

// A portrait is painted point by point in its own coordinates, (0, 0) its top-left.
class Portrait {
 public:
  Portrait(Canvas& canvas, int x, int y, const CrewMember& who)
      : c_(canvas), x_(x), y_(y), who_(who) {}

  void paint() {
    for (int y = 0; y < kH; ++y) {
      // Plain steps, no dither: a quiet ground for the face.
      const double k = 1.0 - static_cast<double>(y) / kH;
      for (int x = 0; x < kW; ++x) set(x, y, who_.backdrop[static_cast<int>(k * 2.99)]);
    }
    if (who_.style == Hair::long_hair) long_hair_behind();
    body();
    head();
    face();
    if (who_.beard) beard();
    if (who_.goggles) goggles();
    if (who_.headset) headset();
    if (who_.helmet) helmet();
  }

 private:
  void set(int x, int y, std::uint8_t index) {
    if (x >= 0 && y >= 0 && x < kW && y < kH) c_.set(x_ + x, y_ + y, index);
  }
  void shade(int x, int y, const Ramp& ramp, double k) { set(x, y, ramp_index(ramp, k, x, y)); }

  // Brightness of a lit egg shape at (x, y), or a negative value outside it.
  static double egg(int x, int y, double cx, double cy, double rx, double ry) {
    const double u = (x + 0.5 - cx) / rx, v = (y + 0.5 - cy) / ry;
    const double d = u * u + v * v;
    if (d > 1.0) return -1.0;
    return 0.15 + 0.9 * lambert(u, v * 0.8, std::sqrt(1 - d), Light{-0.35, -0.4, 0.85});
  }

  void long_hair_behind() {
    for (int y = 5; y < 36; ++y) {
      for (int x = 4; x < 28; ++x) {
        const double k = egg(x, y, 16, 19, 10.5, 16);
        if (k >= 0) shade(x, y, who_.hair, k * 0.8);
      }
    }
  }

  void body() {
    for (int y = 30; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        const double u = (x + 0.5 - 16) / 17.0, v = (y + 0.5 - 46) / 14.0;
        if (u * u + v * v > 1.0) continue;
        const bool collar = std::abs(x + 0.5 - 16) < (y - 31) * 0.5 + 1 && y < 38;
        static const Ramp kShirt = {22, 26, 29};
        shade(x, y, collar ? kShirt : who_.uniform, 0.75 - 0.7 * std::abs(u));
      }
    }
    for (int y = 25; y < 33; ++y) {  // the neck, in the head's shadow
      for (int x = 13; x < 19; ++x) shade(x, y, who_.skin, x < 15 ? 0.45 : 0.3);
    }
    set(23, 38, 44);  // the ship's badge on the chest
    set(24, 38, 68);
    set(23, 39, 43);
    set(24, 39, 44);
  }

  bool hair_at(int x, int y) const {
    const double u = (x + 0.5 - 16) / 8.5, v = (y + 0.5 - 17) / 10.5;
    switch (who_.style) {
      case Hair::short_crop:
        return v < -0.5 || (v < -0.05 && std::abs(u) > 0.82);
      case Hair::long_hair:
        return v < -0.42 + 0.12 * std::sin(x * 1.3);
      case Hair::bald:
        break;
    }
    return false;
  }

  void head() {
    for (int y = 4; y < 30; ++y) {
      for (int x = 4; x < 28; ++x) {
        const double k = egg(x, y, 16, 17, 8.5, 10.5);
        if (k >= 0) shade(x, y, hair_at(x, y) ? who_.hair : who_.skin, k);
      }
    }
  }

  void face() {
    const std::uint8_t brow = who_.hair[1];
    for (int x : {12, 20}) {
      set(x - 1, 15, brow);
      set(x, 15, brow);
      set(x - 1, 17, 15);  // the white of the eye, then the pupil
      set(x, 17, 16);
    }
    shade(16, 19, who_.skin, 0.35);  // the shadow of the nose
    shade(16, 20, who_.skin, 0.3);
    shade(15, 21, who_.skin, 0.45);
    for (int x = 14; x < 19; ++x) set(x, 24, x == 14 || x == 18 ? 137 : 112);
  }

  void beard() {
    for (int y = 20; y < 30; ++y) {
      for (int x = 8; x < 24; ++x) {
        const double k = egg(x, y, 16, 17, 8.5, 11.5);
        const bool mouth = y == 24 && x > 13 && x < 19;
        if (k >= 0 && (y > 22 || x < 11 || x > 21) && !mouth) shade(x, y, who_.hair, k * 0.9);
      }
    }
  }

  void goggles() {
    for (int x = 7; x < 25; ++x) set(x, 10, 20);
    for (int x : {10, 11, 12, 19, 20, 21}) {
      set(x, 9, 43);
      set(x, 11, 42);
    }
  }

  void headset() {
    for (int y = 7; y < 19; ++y) set(6, y, 20);
    c_.fill_rect(x_ + 5, y_ + 16, x_ + 7, y_ + 21, 22);
    c_.line(x_ + 7, y_ + 21, x_ + 12, y_ + 25, 21);  // the microphone arm
    set(13, 25, 40);
  }

  void helmet() {
    // A glass bubble over the head, a metal ring round the neck, the lamp on the brow.
    const Ramp rim = {19, 22, 25, 28, 30};
    for (int y = 0; y < 34; ++y) {
      for (int x = 0; x < kW; ++x) {
        const double u = (x + 0.5 - 16) / 13.0, v = (y + 0.5 - 17) / 14.0;
        const double d = u * u + v * v;
        if (d <= 1.0 && d >= 0.82) shade(x, y, rim, 0.2 + lambert(u, v, std::sqrt(1 - d)));
      }
    }
    for (int i = 0; i < 6; ++i) set(8 + i, 7 + i / 2, i < 3 ? 15 : 30);  // the glare
    c_.fill_rect(x_ + 3, y_ + 31, x_ + 28, y_ + 33, 26);
    c_.line(x_ + 3, y_ + 31, x_ + 28, y_ + 31, 29);
    c_.fill_rect(x_ + 14, y_ + 3, x_ + 17, y_ + 4, 68);
  }

  Canvas& c_;
  int x_, y_;
  CrewMember who_;
};

void draw_frame(Canvas& canvas, int x, int y, std::uint8_t plate) {
  canvas.frame_rect(x - 2, y - 2, x + kW + 1, y + kH + 1, 24);
  canvas.frame_rect(x - 1, y - 1, x + kW, y + kH, 18);
  canvas.line(x - 2, y - 2, x + kW + 1, y - 2, 28);
  canvas.fill_rect(x + 4, y + kH + 4, x + kW - 5, y + kH + 7, plate);  // the name plate
  canvas.line(x + 6, y + kH + 5, x + kW - 7, y + kH + 5, 15);
  canvas.line(x + 6, y + kH + 6, x + kW - 12, y + kH + 6, 7);
}

}  // namespace

Canvas make_crew(const ArtSources&) {
  Canvas canvas(160, 60);
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) canvas.set(x, y, (x / 2 + y / 2) % 2 ? 200 : 176);
  }
  const CrewMember crew[] = {
      {{176, 104, 128},
       kFairSkin,
       kGreyHair,
       {176, 104, 1, 32},
       Hair::short_crop,
       true,
       false,
       false,
       false},
      {{180, 108, 132},
       kTanSkin,
       kRedHair,
       {192, 120, 2},
       Hair::long_hair,
       false,
       true,
       false,
       false},
      {{188, 116, 140},
       kDarkSkin,
       kBlackHair,
       {186, 114, 6},
       Hair::short_crop,
       false,
       false,
       true,
       false},
      {{196, 124, 148},
       kFairSkin,
       kGreyHair,
       {19, 22, 25, 28},
       Hair::bald,
       false,
       false,
       false,
       true},
  };
  const std::uint8_t plates[] = {1, 5, 6, 3};
  for (int i = 0; i < 4; ++i) {
    const int x = 6 + i * 38, y = 3;
    Portrait(canvas, x, y, crew[i]).paint();
    draw_frame(canvas, x, y, plates[i]);
  }
  return canvas;
}

}  // namespace dh::art
