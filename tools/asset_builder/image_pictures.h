// The generated images: the background band, the pictures of the screens and the title logo.
#pragma once

#include <string>
#include <vector>

#include "tools/asset_builder/image_canvas.h"
#include "tools/asset_builder/image_textart.h"

namespace dh::art {

struct ArtSources {
  SpriteSet sprites;  // small parts of the pictures
  SpriteSet letters;  // the capitals of the logo and of "GAME OVER"
};

struct Picture {
  std::string file_name;
  Canvas (*make)(const ArtSources& sources);
};

const std::vector<Picture>& all_pictures();

// One generator per image, each in its own source file.
Canvas make_background(const ArtSources& sources);
Canvas make_station(const ArtSources& sources);
Canvas make_moonbase(const ArtSources& sources);
Canvas make_planet(const ArtSources& sources);
Canvas make_shippic(const ArtSources& sources);
Canvas make_gameover(const ArtSources& sources);
Canvas make_cargobay(const ArtSources& sources);
Canvas make_crew(const ArtSources& sources);
Canvas make_logo(const ArtSources& sources);

}  // namespace dh::art
