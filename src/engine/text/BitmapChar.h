#pragma once

#include <unordered_map>

#include "engine/textures/Texture.h"

namespace engine::display {
class Image;
}

namespace engine::text {

// One glyph of a bitmap font: its region of the font texture, offsets, advance and the kerning
// against the character placed before it.
class BitmapChar : public runtime::Object {
  RUNTIME_CLASS
 public:
  BitmapChar(int id, runtime::Ref<textures::Texture> texture, double xOffset, double yOffset,
             double xAdvance);

  void addKerning(int charID, double amount);
  // 0 without an entry for the preceding character.
  double getKerning(int charID) const;
  runtime::Ref<display::Image> createImage() const;

  int charID() const { return charID_; }
  double xOffset() const { return xOffset_; }
  double yOffset() const { return yOffset_; }
  double xAdvance() const { return xAdvance_; }
  const runtime::Ref<textures::Texture>& texture() const { return texture_; }
  double width() const { return texture_->width(); }
  double height() const { return texture_->height(); }

 private:
  int charID_;
  runtime::Ref<textures::Texture> texture_;
  std::unordered_map<int, double> kernings_;
  double xOffset_, yOffset_, xAdvance_;
};

}  // namespace engine::text
