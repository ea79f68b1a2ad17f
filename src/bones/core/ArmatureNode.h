#pragma once

#include <string>

#include "bones/objects/BoneTransform.h"
#include "platform/geom/Matrix.h"
#include "runtime/core/Value.h"

namespace bones {
class Armature;
class Bone;
}  // namespace bones

namespace bones::core {

// A named node of an armature's tree (a bone or a slot): four transforms composed into a global
// transform and matrix in its parent bone's space.
class ArmatureNode : public runtime::Object {
 public:
  ArmatureNode();

  // The transforms themselves, live: changing them changes the next `update`.
  const runtime::Ref<objects::BoneTransform>& node() const { return offset; }
  virtual bool visible() const { return _visible; }
  virtual void setVisible(bool value) { _visible = value; }
  Bone* parent() const { return _parent; }
  Armature* armature() const { return _armature; }

  // bones_internal
  void setParent(Bone* value) { _parent = value; }
  // Moves the node out of its armature's lists and into those of `value`.
  virtual void setArmature(Armature* value);
  virtual void dispose();
  // Composes the global transform and matrix; the parent bone must be updated first.
  virtual void update();

  std::string name;
  runtime::Value userData;
  bool fixedRotation = false;
  const runtime::Ref<objects::BoneTransform> global = runtime::make<objects::BoneTransform>();
  const runtime::Ref<objects::BoneTransform> origin = runtime::make<objects::BoneTransform>();
  const runtime::Ref<objects::BoneTransform> offset = runtime::make<objects::BoneTransform>();

  // bones_internal
  const runtime::Ref<platform::geom::Matrix> _globalTransformMatrix =
      runtime::make<platform::geom::Matrix>();
  // The animation's share of this frame; its scales are added to the origin's.
  const runtime::Ref<objects::BoneTransform> _tween = runtime::make<objects::BoneTransform>();
  bool _isColorChanged = false;

 protected:
  // The parent's global scale is inherited when the parent's scaleMode is at least this.
  int _scaleType = 0;
  bool _visible = true;
  Bone* _parent = nullptr;  // back references, cleared by the owners
  Armature* _armature = nullptr;
};

}  // namespace bones::core
