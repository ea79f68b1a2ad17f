/*
 * Copies and prints the six numbers of a transform.
 */
#include "bones/objects/BoneTransform.h"

#include "runtime/core/Conversions.h"

namespace bones::objects {

// Assigns field by field into this object, so references already held to it see the new values and
// the source stays separate.
void BoneTransform::copy(const BoneTransform& transform) {
  x = transform.x;
  y = transform.y;
  skewX = transform.skewX;
  skewY = transform.skewY;
  scaleX = transform.scaleX;
  scaleY = transform.scaleY;
}

std::string BoneTransform::toString() const {
  using runtime::numberToString;
  return "x:" + numberToString(x) + " y:" + numberToString(y) + " skewX:" + numberToString(skewX) +
         " skewY:" + numberToString(skewY) + " scaleX:" + numberToString(scaleX) +
         " scaleY:" + numberToString(scaleY);
}

}  // namespace bones::objects
