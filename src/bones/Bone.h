#pragma once

#include <string>
#include <vector>

#include "bones/core/ArmatureNode.h"
#include "platform/geom/Point.h"

namespace bones {

class Slot;
namespace animation {
class AnimationState;
class TimelineState;
}  // namespace animation
namespace objects {
class Frame;
}

// A bone of an armature: child bones and slots, a main slot (the first slot added), and what
// its timeline's key frames ask for: display switches, draw order, events, sounds, actions.
class Bone : public core::ArmatureNode {
 public:
  Bone();

  Slot* slot() const { return _slot; }
  // The main slot's nested armature, or null.
  Armature* childArmature() const;
  runtime::Ref<runtime::Object> display() const;
  void setDisplay(const runtime::Ref<runtime::Object>& value);
  const std::string& displayController() const { return _displayController; }
  void setDisplayController(const std::string& value) { _displayController = value; }
  // Whether `child` lies below this bone; ArgumentError for null.
  bool contains(const ArmatureNode* child) const;
  // ArgumentError for null, and with a message for this bone or one of its ancestors.
  void addChild(const runtime::Ref<ArmatureNode>& child);
  // ArgumentError for null or an object that is not a child.
  void removeChild(const runtime::Ref<ArmatureNode>& child);
  std::vector<runtime::Ref<Slot>> getSlots() const;
  const std::vector<runtime::Ref<ArmatureNode>>& children() const { return _children; }
  // Tells the slots; child bones keep their own visibility.
  void setVisible(bool value) override;
  void setArmature(Armature* value) override;
  void dispose() override;

  // bones_internal
  // A null frame means the timeline has none: the main slot is hidden.
  void arriveAtFrame(objects::Frame* frame, animation::TimelineState* timelineState,
                     animation::AnimationState* animationState, bool isCross);
  void updateColor(double aOffset, double rOffset, double gOffset, double bOffset,
                   double aMultiplier, double rMultiplier, double gMultiplier, double bMultiplier,
                   bool isColorChanged);

  int scaleMode = 1;
  // bones_internal: the animation's pivot shift, applied by the bone's slots.
  const runtime::Ref<platform::geom::Point> _tweenPivot = runtime::make<platform::geom::Point>();

 private:
  std::vector<runtime::Ref<ArmatureNode>> _children;
  Slot* _slot = nullptr;
  std::string _displayController;
  bool disposed_ = false;
};

}  // namespace bones
