/*
 * Moves a display object into another container by rewriting its own transformation to suit the
 * new parent.
 */
#include "tools/utils/DisplayObjectUtil.h"

namespace tools::utils {

void DisplayObjectUtil::changeParent(engine::display::DisplayObject& child,
                                     engine::display::DisplayObjectContainer& parent) {
  // Must come before addChild: the matrix is worked out from the place the child still has under
  // its old parent.
  child.setTransformationMatrix(child.getTransformationMatrix(&parent));
  parent.addChild(&child);
}

}  // namespace tools::utils
