#pragma once

#include "clinic/items/DragItem.h"
#include "clinic/patient/Body.h"
#include "engine/display/Image.h"
#include "tools/display/HitArea.h"
#include "tween/TweenTimeline.h"

namespace clinic::patient {

// The girl's body in the X-ray case: a broken forearm held out that swings until the X-ray
// screen is picked up, is shown healed after the bone puzzle, and takes the cast, which ends
// the case. The boy's variant differs only in its `ArmLayout`; the leg variant overrides more.
class BodyRentgen : public Body {
  RUNTIME_CLASS
 public:
  BodyRentgen() = default;
  // Registers the body once it is built.
  void initObject() override;
  void create() override;
  // Also ends the swing.
  void dispose() override;

  virtual void prepareHand();
  virtual void createMove();
  virtual void stopMove();
  virtual void putGyps(items::DragItem* tool);
  virtual void createBintas();

  runtime::Ref<items::DragItem> dragItem;
  runtime::Ref<engine::display::Image> handjfl;
  runtime::Ref<tools::display::HitArea> handHit;
  runtime::Ref<engine::display::Image> hand;

 protected:
  // A picture's place: x, y, rotation and one scale for both axes.
  struct Pose {
    double x, y, rotation, scale;
  };
  struct ArmLayout {
    Pose upperArm, forearm, rightHand;
    double forearmPivotX, forearmPivotY;
    // The swing goes out to `swingOut` and back to `swingBack`; `rest` is where it stops.
    double swingOut, swingBack, rest;
    Pose healedForearm, healedUpperArm;
    // The bandage over the cast and the one under it.
    Pose bandageOver, bandageUnder;
  };
  virtual const ArmLayout& arm() const;
  // Where the cast slides to on the limb, and in how long.
  struct CastPose {
    Pose pose;
    double time;
  };
  virtual CastPose castPose() const;
  // The cast's drop zone over the limb.
  void addHandHit(double x, double y);
  static void place(engine::display::DisplayObject& target, const Pose& pose);
  // A picture of the body's atlas with the given pose.
  runtime::Ref<engine::display::Image> picture(const char* texture, const Pose& pose);

 private:
  void resset();

  runtime::Ref<tween::TweenTimeline> timeline;
};

}  // namespace clinic::patient
