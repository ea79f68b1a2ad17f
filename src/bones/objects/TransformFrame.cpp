/*
 * Creates and releases the pose objects of a key frame. The poses and pivot exist from
 * construction, so the parser can fill them in place; color starts null.
 */
#include "bones/objects/TransformFrame.h"

namespace bones::objects {

TransformFrame::TransformFrame()
    : global(runtime::make<BoneTransform>()),
      transform(runtime::make<BoneTransform>()),
      pivot(runtime::make<platform::geom::Point>()) {}

void TransformFrame::dispose() {
  Frame::dispose();
  global = nullptr;
  transform = nullptr;
  pivot = nullptr;
  color = nullptr;
}

}  // namespace bones::objects
