/*
 * Pairs image file names with the functions that paint them; nothing is drawn until a caller
 * invokes make.
 */
#include "tools/asset_builder/image_pictures.h"

namespace dh::art {

const std::vector<Picture>& all_pictures() {
  // Built on the first call; later calls return a reference to this same table.
  static const std::vector<Picture> pictures = {
      {"back_t.img", make_background}, {"station.img", make_station},
      {"moonbase.img", make_moonbase}, {"planet.img", make_planet},
      {"shippic.img", make_shippic},   {"gameover.img", make_gameover},
      {"cargobay.img", make_cargobay}, {"crew.img", make_crew},
      {"driftlogo.img", make_logo},
  };
  return pictures;
}

}  // namespace dh::art
