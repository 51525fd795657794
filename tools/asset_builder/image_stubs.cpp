/*
 * Gives each picture function a Canvas of fixed size with nothing drawn on it and the ArtSources
 * left unread. make_station and make_shippic are also defined in the files that draw them, so the
 * two cannot be linked together.
 */
#include "tools/asset_builder/image_pictures.h"
namespace dh::art {
Canvas make_background(const ArtSources&) {
  return Canvas(179, 10, 176);
}
Canvas make_station(const ArtSources&) {
  return Canvas(160, 60, 1);
}
Canvas make_moonbase(const ArtSources&) {
  return Canvas(160, 60, 2);
}
Canvas make_planet(const ArtSources&) {
  return Canvas(160, 60, 3);
}
Canvas make_shippic(const ArtSources&) {
  return Canvas(160, 60, 4);
}
Canvas make_gameover(const ArtSources&) {
  return Canvas(160, 60, 5);
}
Canvas make_cargobay(const ArtSources&) {
  return Canvas(160, 60, 6);
}
Canvas make_crew(const ArtSources&) {
  return Canvas(160, 60, 7);
}
Canvas make_logo(const ArtSources&) {
  return Canvas(178, 92, 9);
}
}  // namespace dh::art
