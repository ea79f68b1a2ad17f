#pragma once

#include "engine/textures/Texture.h"
#include "platform/display/BitmapData.h"

namespace tools::display {

// The developer tools' own small pictures, drawn on demand.
class EmbeddedPictures {
 public:
  EmbeddedPictures() = delete;

  // A translucent disc of 100 × 100 pixels that shows where a hit area lies.
  static runtime::Ref<platform::display::BitmapData> hitarea_png();
  // A small ringed cross-hair.
  static runtime::Ref<platform::display::BitmapData> newMarker_png();
  // A ring with a centre dot marking a pivot point.
  static runtime::Ref<platform::display::BitmapData> pivot_png();

  // A texture of the picture as the tools make them: no mipmaps, scale 1, "bgra".
  static runtime::Ref<engine::textures::Texture> texture(
      const runtime::Ref<platform::display::BitmapData>& picture);
};

}  // namespace tools::display
