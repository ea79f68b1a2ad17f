#pragma once

#include <string>

#include "bones/objects/BoneTransform.h"

namespace bones::objects {

// A bone of an armature: `global` in armature space as read, `transform` relative to the
// parent bone once the armature has been transformed.
class BoneData : public runtime::Object {
 public:
  void dispose();

  std::string name;
  std::string parent;  // empty for a root bone
  double length = 0;
  runtime::Ref<BoneTransform> global = runtime::make<BoneTransform>();
  runtime::Ref<BoneTransform> transform = runtime::make<BoneTransform>();
};

}  // namespace bones::objects
