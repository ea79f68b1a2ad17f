/*
 * Holds the metrics of one glyph and hands them to the font's layout code, with kerning looked up
 * by the character placed before it.
 */
#include "engine/text/BitmapChar.h"

#include "engine/display/Image.h"

namespace engine::text {

using runtime::Ref;

RUNTIME_DEFINE_CLASS(BitmapChar, "engine.text::BitmapChar",
                     c.accessor("charID", &BitmapChar::charID)
                         .accessor("xOffset", &BitmapChar::xOffset)
                         .accessor("yOffset", &BitmapChar::yOffset)
                         .accessor("xAdvance", &BitmapChar::xAdvance)
                         .accessor("width", &BitmapChar::width)
                         .accessor("height", &BitmapChar::height))

BitmapChar::BitmapChar(int id, Ref<textures::Texture> texture, double xOffset, double yOffset,
                       double xAdvance)
    : charID_(id),
      texture_(std::move(texture)),
      xOffset_(xOffset),
      yOffset_(yOffset),
      xAdvance_(xAdvance) {}

// A second entry for the same preceding character replaces the first.
void BitmapChar::addKerning(int charID, double amount) {
  kernings_[charID] = amount;
}

// Uses `find` so that a lookup adds no entry; the -1 that starts each line normally has none and
// gives 0.
double BitmapChar::getKerning(int charID) const {
  const auto it = kernings_.find(charID);
  return it == kernings_.end() ? 0.0 : it->second;
}

// Each call makes a new image on the shared glyph texture.
Ref<display::Image> BitmapChar::createImage() const {
  return runtime::make<display::Image>(texture_);
}

}  // namespace engine::text
