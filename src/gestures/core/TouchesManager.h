#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "gestures/core/ITouchHitTester.h"
#include "gestures/core/Touch.h"

namespace gestures::core {

class GesturesManager;

// Turns raw contacts into touches, finds each new contact's target through the hit testers in
// priority order and hands every step of a touch to the gestures manager.
class TouchesManager : public runtime::Object {
  RUNTIME_CLASS
 public:
  explicit TouchesManager(runtime::Ref<GesturesManager> gesturesManager);

  uint32_t activeTouchesCount() const { return activeTouchesCount_; }
  // Every active touch for null or the native stage; nothing for any other target.
  std::vector<runtime::Ref<Touch>> getTouches(runtime::Object* target = nullptr) const;

  // Registers or re-prioritises; equal priorities keep the order of registration.
  void addTouchHitTester(const runtime::Ref<ITouchHitTester>& touchHitTester, int priority = 0);
  // Unregisters a hit tester.
  void removeInputAdapter(const runtime::Ref<ITouchHitTester>& touchHitTester);

  // True when a new touch was recorded.
  bool onTouchBegin(uint32_t touchID, double x, double y,
                    platform::display::InteractiveObject* nativeTarget = nullptr);
  void onTouchMove(uint32_t touchID, double x, double y);
  void onTouchEnd(uint32_t touchID, double x, double y);
  void onTouchCancel(uint32_t touchID, double x, double y);

  // The registered hit testers, highest priority first.
  std::vector<runtime::Ref<ITouchHitTester>> hitTesters() const;

 protected:
  virtual runtime::Ref<Touch> createTouch() const { return runtime::make<Touch>(); }

 private:
  struct HitTester {
    runtime::Ref<ITouchHitTester> tester;
    int priority;
  };

  runtime::Ref<runtime::Object> findTarget(const runtime::Ref<platform::geom::Point>& point,
                                           platform::display::InteractiveObject* nativeTarget);
  bool isNearActiveTouch(const runtime::Ref<platform::geom::Point>& point) const;
  // Removes an active touch after its last update; null when the ID is not active.
  runtime::Ref<Touch> finishTouch(uint32_t touchID, double x, double y);

  runtime::Ref<GesturesManager> gesturesManager_;
  std::map<uint32_t, runtime::Ref<Touch>> touchesMap_;
  std::vector<HitTester> hitTesters_;
  uint32_t activeTouchesCount_ = 0;
};

}  // namespace gestures::core
