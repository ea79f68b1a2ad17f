/*
 * Turns native stage events into calls on the touches manager. init() registers touch listeners,
 * the mouse-down listener or both, and each handler drops bubbling events before forwarding the ID
 * and stage position. Mouse move and up listeners exist only from an accepted press until a mouse
 * release leaves no active touches. The manager must be set before events arrive, because the
 * handlers use it without a null check.
 */
#include "gestures/input/NativeInputAdapter.h"

#include <climits>

#include "platform/events/EventPhase.h"
#include "platform/input/Multitouch.h"
#include "platform/input/MultitouchInputMode.h"
#include "runtime/core/Error.h"

namespace gestures::input {

using platform::events::MouseEvent;
using platform::events::TouchEvent;
using platform::input::Multitouch;
using runtime::Ref;

namespace {

// The class's one-time set-up: one touch event per contact point.
void initClass() {
  // The static initialiser runs its lambda on the first construction only, so later adapters do
  // not set the input mode again.
  static const bool done = [] {
    Multitouch::setInputMode("touchPoint");
    return true;
  }();
  (void)done;
}

// Each event is handled in its capture phase or at its target, never again while bubbling.
bool isBubbling(const platform::events::Event& event) {
  return event.eventPhase() == platform::events::EventPhase::BUBBLING_PHASE;
}

// Yields null when the event's target is not an InteractiveObject.
platform::display::InteractiveObject* nativeTarget(const platform::events::Event& event) {
  return dynamic_cast<platform::display::InteractiveObject*>(event.target().get());
}

uint32_t touchPointID(const TouchEvent& event) {
  return static_cast<uint32_t>(event.touchPointID());
}

}  // namespace

NativeInputAdapter::NativeInputAdapter(Ref<platform::display::Stage> stage,
                                       bool explicitlyHandleTouchEvents,
                                       bool explicitlyHandleMouseEvents)
    : stage_(std::move(stage)),
      explicitlyHandleTouchEvents_(explicitlyHandleTouchEvents),
      explicitlyHandleMouseEvents_(explicitlyHandleMouseEvents) {
  // The input mode is set before the stage check, so it takes effect even if the constructor then
  // raises.
  initClass();
  if (!stage_) runtime::raise<runtime::ArgumentError>("Stage must be not null.");
}

void NativeInputAdapter::setTouchesManager(const Ref<core::TouchesManager>& value) {
  touchesManager_ = value;
}

template <class H>
void NativeInputAdapter::listen(const char* type, H handler, int priority) {
  // Two registrations are needed: the capture listener sees events on the stage's descendants, and
  // the other sees events aimed at the stage itself. The second also receives bubbling events,
  // which the handlers discard.
  auto listener = runtime::method(this, handler);
  stage_->addEventListener(type, listener, true, priority);
  stage_->addEventListener(type, listener, false, priority);
}

template <class H>
void NativeInputAdapter::unlisten(const char* type, H handler) {
  // Removal works with a newly built listener because it binds the same object and method as the
  // one listen() added.
  auto listener = runtime::method(this, handler);
  stage_->removeEventListener(type, listener, true);
  stage_->removeEventListener(type, listener, false);
}

void NativeInputAdapter::init() {
  // With both flags false exactly one kind of input is used, chosen by touch support. A flag adds
  // its kind where it would be left out, so a touch device with explicitlyHandleMouseEvents
  // handles both.
  if (Multitouch::supportsTouchEvents() || explicitlyHandleTouchEvents_) {
    listen(TouchEvent::TOUCH_BEGIN, &NativeInputAdapter::touchBeginHandler, 0);
    listen(TouchEvent::TOUCH_MOVE, &NativeInputAdapter::touchMoveHandler, 0);
    // INT_MAX places the end handler ahead of stage listeners with lower priority in the same
    // phase.
    listen(TouchEvent::TOUCH_END, &NativeInputAdapter::touchEndHandler, INT_MAX);
  }
  if (!Multitouch::supportsTouchEvents() || explicitlyHandleMouseEvents_) {
    listen(MouseEvent::MOUSE_DOWN, &NativeInputAdapter::mouseDownHandler, 0);
  }
}

void NativeInputAdapter::installMouseListeners() {
  listen(MouseEvent::MOUSE_MOVE, &NativeInputAdapter::mouseMoveHandler, 0);
  listen(MouseEvent::MOUSE_UP, &NativeInputAdapter::mouseUpHandler, INT_MAX);
}

void NativeInputAdapter::unstallMouseListeners() {
  unlisten(MouseEvent::MOUSE_MOVE, &NativeInputAdapter::mouseMoveHandler);
  unlisten(MouseEvent::MOUSE_UP, &NativeInputAdapter::mouseUpHandler);
}

void NativeInputAdapter::onDispose() {
  // The manager is released first, so the listeners must all be removed below before another event
  // is delivered.
  touchesManager_ = nullptr;
  // Both kinds are removed without repeating the conditions in init(), so the adapter need not
  // remember which it registered.
  unlisten(TouchEvent::TOUCH_BEGIN, &NativeInputAdapter::touchBeginHandler);
  unlisten(TouchEvent::TOUCH_MOVE, &NativeInputAdapter::touchMoveHandler);
  unlisten(TouchEvent::TOUCH_END, &NativeInputAdapter::touchEndHandler);
  unlisten(MouseEvent::MOUSE_DOWN, &NativeInputAdapter::mouseDownHandler);
  unstallMouseListeners();
}

void NativeInputAdapter::touchBeginHandler(const Ref<TouchEvent>& event) {
  if (isBubbling(*event)) return;
  touchesManager_->onTouchBegin(touchPointID(*event), event->stageX(), event->stageY(),
                                nativeTarget(*event));
}

void NativeInputAdapter::touchMoveHandler(const Ref<TouchEvent>& event) {
  if (isBubbling(*event)) return;
  touchesManager_->onTouchMove(touchPointID(*event), event->stageX(), event->stageY());
}

void NativeInputAdapter::touchEndHandler(const Ref<TouchEvent>& event) {
  if (isBubbling(*event)) return;
  // Cancellation needs the property to be present and strictly equal to true; otherwise the touch
  // ends normally.
  bool canceled = event->hasProperty("isTouchPointCanceled") &&
                  event->getProperty("isTouchPointCanceled").strictEquals(true);
  if (canceled) {
    touchesManager_->onTouchCancel(touchPointID(*event), event->stageX(), event->stageY());
  } else {
    touchesManager_->onTouchEnd(touchPointID(*event), event->stageX(), event->stageY());
  }
}

void NativeInputAdapter::mouseDownHandler(const Ref<MouseEvent>& event) {
  if (isBubbling(*event)) return;
  // Move and up are listened for only if the manager accepts the touch, so a refused press
  // produces no further calls.
  if (touchesManager_->onTouchBegin(MOUSE_TOUCH_POINT_ID, event->stageX(), event->stageY(),
                                    nativeTarget(*event))) {
    installMouseListeners();
  }
}

void NativeInputAdapter::mouseMoveHandler(const Ref<MouseEvent>& event) {
  if (isBubbling(*event)) return;
  touchesManager_->onTouchMove(MOUSE_TOUCH_POINT_ID, event->stageX(), event->stageY());
}

void NativeInputAdapter::mouseUpHandler(const Ref<MouseEvent>& event) {
  if (isBubbling(*event)) return;
  touchesManager_->onTouchEnd(MOUSE_TOUCH_POINT_ID, event->stageX(), event->stageY());
  // The touch is ended before the count is read, so a lone mouse press gives 0 here. The count
  // covers the manager's other touches too, and while any remain the mouse listeners stay.
  if (touchesManager_->activeTouchesCount() == 0) unstallMouseListeners();
}

RUNTIME_DEFINE_CLASS(NativeInputAdapter, "gestures.input::NativeInputAdapter",
                     c.base<runtime::Object>())

}  // namespace gestures::input
