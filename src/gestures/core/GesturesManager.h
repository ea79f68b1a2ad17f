#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "gestures/core/Touch.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

namespace gestures::gestures {
class Gesture;
}

namespace gestures::core {

// Keeps every gesture by its target, feeds each touch to the gestures of the touched object and
// its ancestors, lets a recognised gesture make competing ones fail, and resets finished
// gestures on the next frame.
class GesturesManager : public runtime::Object {
  RUNTIME_CLASS
 public:
  using GestureRef = runtime::Ref<::gestures::gestures::Gesture>;

  GesturesManager();

  void addGesture(const GestureRef& gesture);
  void removeGesture(const GestureRef& gesture);
  // Resets the gesture on the next frame; twice before then still resets it once.
  void scheduleGestureStateReset(const GestureRef& gesture);
  // Makes the related gestures still in POSSIBLE fail.
  void onGestureRecognized(const GestureRef& gesture);
  void onTouchBegin(const runtime::Ref<Touch>& touch);
  void onTouchMove(const runtime::Ref<Touch>& touch);
  void onTouchEnd(const runtime::Ref<Touch>& touch);
  void onTouchCancel(const runtime::Ref<Touch>& touch);

 protected:
  void onStageAvailable(platform::display::Stage* stage);
  void resetDirtyGestures();
  void gestureTarget_addedToStageHandler(const runtime::Ref<platform::events::Event>& event);

 private:
  struct TargetGestures {
    runtime::WeakRef<runtime::Object> target;
    std::vector<GestureRef> gestures;
  };

  void enterFrameHandler(const runtime::Ref<platform::events::Event>& event);
  std::vector<TargetGestures>::iterator findTarget(const runtime::Object* target);
  bool isDirty(const ::gestures::gestures::Gesture* gesture) const;
  bool shouldFail(::gestures::gestures::Gesture& recognized,
                  ::gestures::gestures::Gesture& candidate) const;
  std::vector<GestureRef>& gesturesForTouch(const runtime::Ref<Touch>& touch);
  // Ends a touch: hands it to the gestures still tracking it, then forgets its list.
  void finishTouch(const runtime::Ref<Touch>& touch,
                   void (::gestures::gestures::Gesture::*handler)(const runtime::Ref<Touch>&));

  runtime::Ref<platform::display::Shape> frameTickerShape_;
  std::vector<runtime::WeakRef<::gestures::gestures::Gesture>> gesturesMap_;
  std::map<const Touch*, std::pair<runtime::Ref<Touch>, std::vector<GestureRef>>>
      gesturesForTouchMap_;
  std::vector<TargetGestures> gesturesForTargetMap_;
  uint32_t dirtyGesturesCount_ = 0;
  std::vector<runtime::WeakRef<::gestures::gestures::Gesture>> dirtyGesturesMap_;
  runtime::Ref<platform::display::Stage> stage_;
};

}  // namespace gestures::core
