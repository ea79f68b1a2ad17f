#pragma once

#include <string>

#include "bones/Armature.h"
#include "clinic/patient/Body.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/extensions/PixelMaskDisplayObject.h"
#include "platform/events/Event.h"
#include "platform/geom/Point.h"
#include "tools/display/HitArea.h"

namespace clinic::patient {

// The X-ray skeleton view of the girl, over the patient: a dark skeleton with animated parts,
// seen only through the window `maske` that follows the X-ray screen. Each animated part plays
// its sound at the level the X-ray table holds for it, so the sounds grow louder as the screen
// comes near. The other characters' views differ only in their `Layout`.
class BodyRentgenBlack : public Body {
  RUNTIME_CLASS
 public:
  BodyRentgenBlack() = default;

  void create() override;
  // Takes the window and then the view itself off the patient, disposed.
  void remove();
  // Also takes every armature off the world clock.
  void dispose() override;
  // Moves the window to `p` and the content against it, so the skeleton keeps its place.
  void showWindowAt(const platform::geom::Point& p);

  runtime::Ref<tools::display::HitArea> hitpoint_mth;
  runtime::Ref<tools::display::HitArea> hitpoint_pl;
  runtime::Ref<tools::display::HitArea> hitpoint;
  runtime::Ref<engine::display::Sprite> holder;
  runtime::Ref<engine::extensions::PixelMaskDisplayObject> maske;
  runtime::Ref<tools::display::HitArea> hitpoint_leg;

 protected:
  // What sets the characters' views apart.
  struct Layout {
    // A second skeleton picture over the first; empty for none.
    const char* extraSkeleton = "";
    // The X-ray forearm: whether there is one, and whether it lies over the torso bones.
    bool hasHand = true;
    bool handOverBody = false;
    double handPivotX = 228, handPivotY = 105, handX = -117.98, handY = 125.73, handRotation = -0.2;
    double spotX = -160, spotY = 120;
    // The fracture's listening point, the one that opens the bone window.
    double hitX = -150, hitY = 120;
    double mouthX = -37;
    bool legs = true;
    // The last face emotion's sound waits longer in the girl's view only.
    double lastEmotionDelay = 0.5;
  };
  virtual const Layout& layout() const;

 private:
  runtime::Ref<bones::Armature> addArmature(const std::string& name, double scaleX, double scaleY,
                                            double x, double y);
  void addHand(const Layout& look);
  void addHitPoints(const Layout& look);
  void addLegs();
  void onSpotLoop(platform::events::Event* event);
  void onChestLoop(platform::events::Event* event);
  void onLegLoop(platform::events::Event* event);
  void nextEmotion(platform::events::Event* event);

  int id = 1;
  runtime::Ref<bones::Armature> armature4;
  runtime::Ref<bones::Armature> armature3;
  runtime::Ref<bones::Armature> armature2;
  runtime::Ref<bones::Armature> armature;
  runtime::Ref<bones::Armature> armature5;
  runtime::Ref<engine::display::Image> maskImage;
};

}  // namespace clinic::patient
