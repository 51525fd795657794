// Text-art: images drawn as rows of characters, each character standing for a palette index
// through a key.
//
//   # a comment
//   key R 40        the character R is palette index 40 from here on ("none": transparent)
//   art NAME        starts an image; its rows follow, one text line each, up to a blank line
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "tools/asset_builder/image_canvas.h"

namespace dh::art {

using Key = std::map<char, int>;  // character -> palette index, or kTransparent
inline constexpr int kTransparent = -1;

struct Sprite {
  int width = 0, height = 0;
  std::vector<int> pixels;  // palette indexes, kTransparent where nothing is drawn

  int at(int x, int y) const { return pixels[y * width + x]; }
  bool opaque() const;
  Canvas canvas() const;  // transparent pixels become black
};

using SpriteSet = std::map<std::string, Sprite>;

// Reads the key lines and the images of a text-art file, starting from the given key. Every
// fault (an unknown character, ragged rows, a name given twice) is an error naming the file
// and the line.
SpriteSet read_text_art(const std::filesystem::path& path, Key key = {});
Key read_key(const std::filesystem::path& path);

const Sprite& sprite_named(const SpriteSet& set, const std::string& name);

}  // namespace dh::art
