#pragma once

#include <string>

#include "bones/objects/BoneTransform.h"
#include "platform/geom/Point.h"

namespace bones::objects {

// One display a slot can show: an image of the atlas or a nested armature.
class DisplayData : public runtime::Object {
 public:
  static constexpr const char* ARMATURE = "armature";
  static constexpr const char* IMAGE = "image";

  // Releases the transform and the reference to the shared pivot.
  void dispose();

  std::string name;  // texture or armature name
  std::string type;  // "image" or "armature"
  runtime::Ref<BoneTransform> transform = runtime::make<BoneTransform>();
  // The skeleton data's pivot of this texture name, shared by every display of it.
  runtime::Ref<platform::geom::Point> pivot;
};

}  // namespace bones::objects
