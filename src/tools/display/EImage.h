#pragma once

#include "engine/display/Sprite.h"
#include "engine/textures/Texture.h"
#include "tools/display/Marker.h"

namespace tools::display {

// A sprite holding one image of a texture, whose pivot a marker can show.
class EImage : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  explicit EImage(const runtime::Ref<engine::textures::Texture>& texture, bool showPivot = false);

  double pivotX() const { return Sprite::pivotX(); }
  // Moves the marker along, so it stays on the pivot.
  void setPivotX(double value);
  double pivotY() const { return Sprite::pivotY(); }
  void setPivotY(double value);

  bool showPivot;
  runtime::Ref<Marker> marker;
};

}  // namespace tools::display
