// The background band: 179x10, repeated down the centre column. Dark slate blue with a fine
// grain and faint dust, so that white text and the tiles stay readable over it. Every column
// holds the same amount of grain (else the repeats would show as vertical streaks), and each
// pixel is chosen on its own, so stacked copies join without a seam.
#include "tools/asset_builder/image_pictures.h"

namespace dh::art {

Canvas make_background(const ArtSources&) {
  constexpr std::uint8_t kBase = 200, kGreyGrain = 224, kBlueGrain = 176;
  constexpr std::uint8_t kDust[] = {128, 20};
  Canvas band(179, 10, kBase);
  Random random(1741);
  for (int x = 0; x < band.width(); ++x) {
    const int grey = random.below(band.height());
    const int blue = (grey + 1 + random.below(band.height() - 1)) % band.height();
    band.set(x, grey, kGreyGrain);
    band.set(x, blue, kBlueGrain);
    if (random.below(9) == 0) {
      const int dust = (blue + 1 + random.below(band.height() - 1)) % band.height();
      if (dust != grey) band.set(x, dust, kDust[random.below(2)]);
    }
  }
  return band;
}

}  // namespace dh::art
