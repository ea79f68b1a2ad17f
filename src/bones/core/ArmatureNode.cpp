/*
 * Combines a node's origin, animation and offset transforms with its parent's result into one
 * global transform and matrix.
 */
#include "bones/core/ArmatureNode.h"

#include <cmath>

#include "bones/Armature.h"
#include "bones/Bone.h"

namespace bones::core {

ArmatureNode::ArmatureNode() {
  // Zero is the neutral scale here because update adds it: origin 1 plus tween 0 stays 1, while a
  // tween of 1 would double it.
  _tween->scaleX = 0;
  _tween->scaleY = 0;
}

void ArmatureNode::setArmature(Armature* value) {
  if (_armature) _armature->removeArmatureNode(this);
  _armature = value;
  if (_armature) _armature->addArmatureNode(this);
}

void ArmatureNode::dispose() {
  userData = runtime::Value();
  _parent = nullptr;
  _armature = nullptr;
}

void ArmatureNode::update() {
  const objects::BoneTransform& o = *origin;
  const objects::BoneTransform& f = *offset;
  const objects::BoneTransform& t = *_tween;
  objects::BoneTransform& g = *global;
  platform::geom::Matrix& m = *_globalTransformMatrix;
  g.scaleX = (o.scaleX + t.scaleX) * f.scaleX;
  g.scaleY = (o.scaleY + t.scaleY) * f.scaleY;
  const double x = o.x + f.x + t.x;
  const double y = o.y + f.y + t.y;
  g.skewX = o.skewX + f.skewX + t.skewX;
  g.skewY = o.skewY + f.skewY + t.skewY;
  if (_parent) {
    const platform::geom::Matrix& pm = *_parent->_globalTransformMatrix;
    const objects::BoneTransform& pg = *_parent->global;
    // The position goes through the parent's whole matrix, so it follows the parent's rotation and
    // scale even when the node inherits neither.
    g.x = m.tx = pm.a * x + pm.c * y + pm.tx;
    g.y = m.ty = pm.b * x + pm.d * y + pm.ty;
    if (!fixedRotation) {
      g.skewX += pg.skewX;
      g.skewY += pg.skewY;
    }
    if (_parent->scaleMode >= _scaleType) {
      g.scaleX *= pg.scaleX;
      g.scaleY *= pg.scaleY;
    }
  } else {
    g.x = m.tx = x;
    g.y = m.ty = y;
  }
  // The x axis turns by skewY and the y axis by skewX; equal skews give a plain rotation.
  m.a = g.scaleX * std::cos(g.skewY);
  m.b = g.scaleX * std::sin(g.skewY);
  m.c = -g.scaleY * std::sin(g.skewX);
  m.d = g.scaleY * std::cos(g.skewX);
}

}  // namespace bones::core
