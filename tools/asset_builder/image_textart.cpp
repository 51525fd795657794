/*
 * Turns a text-art file into sprites in one pass over its lines. take decides what each line
 * means, and a non-empty name_ is what marks an image as open. Characters become palette indexes
 * as their row is read, so a key line affects only later rows. A fault ends the parse with an
 * exception, so no partial set is returned.
 */
#include "tools/asset_builder/image_textart.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace dh::art {

bool Sprite::opaque() const {
  for (int p : pixels) {
    if (p == kTransparent) return false;
  }
  return true;
}

Canvas Sprite::canvas() const {
  Canvas out(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (at(x, y) != kTransparent) out.set(x, y, static_cast<std::uint8_t>(at(x, y)));
    }
  }
  return out;
}

namespace {

class ArtParser {
 public:
  ArtParser(const std::filesystem::path& path, Key key) : path_(path), key_(std::move(key)) {}

  const Key& key() const { return key_; }

  SpriteSet parse() {
    std::ifstream in(path_);
    if (!in) fail("cannot be read");
    std::string text;
    while (std::getline(in, text)) {
      ++line_;
      // Without this, a blank line in a CRLF file would not end an image.
      if (!text.empty() && text.back() == '\r') text.pop_back();
      take(text);
    }
    // Closes an image that runs to the end of the file with no blank line after it.
    finish_sprite();
    return std::move(sprites_);
  }

 private:
  [[noreturn]] void fail(const std::string& what) const {
    throw std::runtime_error(path_.string() + ":" + std::to_string(line_) + ": " + what);
  }

  void take(const std::string& text) {
    // Inside an image, lines starting with key or # are rows like the others.
    if (!name_.empty()) {
      if (!text.empty()) return add_row(text);
      return finish_sprite();
    }
    if (text.empty() || text[0] == '#') return;
    std::istringstream words(text);
    std::string word;
    words >> word;
    if (word == "key") return add_key(words);
    if (word == "art" && (words >> name_)) {
      if (sprites_.count(name_)) fail("image " + name_ + " is given twice");
      return;
    }
    fail("expected 'key C N' or 'art NAME'");
  }

  void add_key(std::istringstream& words) {
    std::string symbol, value;
    if (!(words >> symbol >> value) || symbol.size() != 1) fail("expected 'key C N'");
    if (value == "none") {
      key_[symbol[0]] = kTransparent;
      return;
    }
    int index = -1;
    try {
      index = std::stoi(value);
    } catch (const std::exception&) {
      fail("palette index expected, not " + value);
    }
    // Sprite::canvas narrows indexes to 8 bits, so the range is checked here.
    if (index < 0 || index > 255) fail("palette index out of range: " + value);
    key_[symbol[0]] = index;
  }

  void add_row(const std::string& text) {
    // Width 0 means no row yet; the first row sets the width for the rest.
    if (sprite_.width != 0 && static_cast<int>(text.size()) != sprite_.width) {
      fail("row of " + std::to_string(text.size()) + " characters in an image " +
           std::to_string(sprite_.width) + " wide");
    }
    sprite_.width = static_cast<int>(text.size());
    for (char c : text) {
      const auto found = key_.find(c);
      if (found == key_.end()) fail(std::string("character '") + c + "' is not in the key");
      sprite_.pixels.push_back(found->second);
    }
    ++sprite_.height;
  }

  void finish_sprite() {
    if (name_.empty()) return;
    if (sprite_.height == 0) fail("image " + name_ + " has no rows");
    sprites_[name_] = std::move(sprite_);
    // Moving leaves width and height as they were, and the next image's rows would be checked
    // against them.
    sprite_ = Sprite{};
    name_.clear();
  }

  std::filesystem::path path_;
  Key key_;
  int line_ = 0;
  std::string name_;
  Sprite sprite_;
  SpriteSet sprites_;
};

}  // namespace

SpriteSet read_text_art(const std::filesystem::path& path, Key key) {
  return ArtParser(path, std::move(key)).parse();
}

// Uses the parser itself rather than read_text_art, since the key is wanted after the parse and
// parse moves out only the sprites.
Key read_key(const std::filesystem::path& path) {
  ArtParser parser(path, {});
  const SpriteSet sprites = parser.parse();
  if (!sprites.empty()) throw std::runtime_error(path.string() + ": a key file holds no images");
  return parser.key();
}

// The reference points into set and lasts no longer than it.
const Sprite& sprite_named(const SpriteSet& set, const std::string& name) {
  const auto found = set.find(name);
  if (found == set.end()) throw std::runtime_error("no text-art image named " + name);
  return found->second;
}

}  // namespace dh::art
