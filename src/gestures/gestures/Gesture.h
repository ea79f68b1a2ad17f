#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gestures/core/GestureState.h"
#include "gestures/core/IDisplayListAdapter.h"
#include "gestures/core/IGestureDelegate.h"
#include "gestures/core/Touch.h"
#include "platform/events/EventDispatcher.h"
#include "platform/geom/Point.h"

namespace gestures::core {
class GesturesManager;
}

namespace gestures::gestures {

// The abstract base of every gesture: bound to one target through a target adapter, fed touches
// by the gestures manager, and driven through the gesture state machine by its subclass. Every
// state change is announced as a GestureEvent.
class Gesture : public platform::events::EventDispatcher {
  RUNTIME_CLASS
 public:
  explicit Gesture(runtime::Ref<runtime::Object> target = nullptr);
  ~Gesture() override;

  // Registers with the base dispatcher and records the listener for removeAllEventListeners.
  void addEventListener(const std::string& type, const runtime::Ref<runtime::Function>& listener,
                        bool useCapture = false, int priority = 0, bool useWeakReference = false);
  // Removes every listener recorded by addEventListener.
  void removeAllEventListeners();

  runtime::Ref<core::IGestureTargetAdapter> targetAdapter() const { return targetAdapter_; }
  runtime::Ref<runtime::Object> target() const;
  // Moves the gesture to another target; null unregisters it.
  void setTarget(const runtime::Ref<runtime::Object>& value);
  bool enabled() const { return enabled_; }
  void setEnabled(bool value);
  // Held weakly.
  runtime::Ref<core::IGestureDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const runtime::Ref<core::IGestureDelegate>& value);
  core::GestureState* state() const { return state_; }
  uint32_t touchesCount() const { return touchesCount_; }
  // A copy of the gesture's location.
  runtime::Ref<platform::geom::Point> location() const { return location_->clone(); }

  // The concrete gesture's class; a gesture must override it.
  virtual const runtime::ClassInfo& reflect() const;
  bool isTrackingTouch(uint32_t touchID) const;
  // Back towards IDLE, dropping the tracked touches.
  virtual void reset();
  virtual void dispose();
  virtual bool canBePreventedByGesture(Gesture& preventingGesture);
  virtual bool canPreventGesture(Gesture& preventedGesture);
  // This gesture may only be recognised once `gesture` has failed.
  void requireGestureToFail(const runtime::Ref<Gesture>& gesture);

  // Framework-internal: the gestures manager's access to the state machine and the touches.
  void setState_internal(core::GestureState* state) { setState(state); }
  void touchBeginHandler(const runtime::Ref<core::Touch>& touch);
  void touchMoveHandler(const runtime::Ref<core::Touch>& touch);
  void touchEndHandler(const runtime::Ref<core::Touch>& touch);
  void touchCancelHandler(const runtime::Ref<core::Touch>& touch);

  // A default slop distance in pixels for concrete gestures, from the screen's density.
  static uint32_t DEFAULT_SLOP();
  static uint32_t slopForDpi(double dpi);

  // Runs `preinit` and sets the target given to the constructor.
  void initObject() override;

 protected:
  // Hooks for concrete gestures.
  virtual void preinit() {}
  virtual void onTouchBegin(core::Touch&) {}
  virtual void onTouchMove(core::Touch&) {}
  virtual void onTouchEnd(core::Touch&) {}
  virtual void onTouchCancel(core::Touch&) {}
  virtual void resetNotificationProperties() {}

  void installTarget(const runtime::Ref<runtime::Object>& target);
  void uninstallTarget(const runtime::Ref<runtime::Object>& target);
  void ignoreTouch(const core::Touch& touch);
  void failOrIgnoreTouch(const core::Touch& touch);
  // The state machine's single entry; false when the state did not change.
  bool setState(core::GestureState* newState);
  void updateCentralPoint();
  void updateLocation();
  void gestureToFail_stateChangeHandler(const runtime::Ref<platform::events::Event>& event);

 private:
  // Announces a change to listeners of the state-change type and of the new state's own type.
  void notify(core::GestureState* newState, core::GestureState* oldState);
  // Step 3 of setState: the gestures to fail and the delegate may hold or refuse recognition.
  bool mayRecognize(core::GestureState* newState);
  bool anyGestureToFail(bool (*test)(const core::GestureState*)) const;
  void stopWaitingForGesturesToFail();

  runtime::Ref<core::GesturesManager> gesturesManager_;
  std::map<uint32_t, runtime::Ref<core::Touch>> touchesMap_;
  runtime::Ref<platform::geom::Point> centralPoint_;
  std::vector<runtime::WeakRef<Gesture>> gesturesToFail_;
  core::GestureState* pendingRecognizedState_ = nullptr;
  std::vector<std::pair<runtime::Ref<runtime::Function>, std::vector<std::pair<std::string, bool>>>>
      eventListeners_;
  runtime::Ref<core::IDisplayListAdapter> targetAdapter_;
  bool enabled_ = true;
  runtime::WeakRef<core::IGestureDelegate> delegate_;
  core::GestureState* state_;
  uint32_t touchesCount_ = 0;
  runtime::Ref<platform::geom::Point> location_;
  runtime::Ref<runtime::Object> initialTarget_;
};

}  // namespace gestures::gestures
