#pragma once

#include <string>

#include "runtime/core/Object.h"

namespace bones::objects {

// The 2D transform of a bone, a display or a key frame: position in pixels, skews in radians
// (skewX doubles as the rotation) and scales.
class BoneTransform : public runtime::Object {
 public:
  virtual double rotation() const { return skewX; }
  virtual void setRotation(double value) { skewX = skewY = value; }
  virtual void copy(const BoneTransform& transform);
  std::string toString() const override;

  double x = 0;
  double y = 0;
  double skewX = 0;
  double skewY = 0;
  double scaleX = 1;
  double scaleY = 1;
};

}  // namespace bones::objects
