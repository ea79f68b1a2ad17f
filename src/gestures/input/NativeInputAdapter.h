/*
 * Declares the adapter between the native stage and the touches manager. Its owner sets the
 * manager, calls init() to start listening and onDispose() to stop.
 */
#pragma once

#include <cstdint>

#include "gestures/core/IInputAdapter.h"
#include "gestures/core/TouchesManager.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"

namespace gestures::input {

// Feeds the touches manager from the native stage: touch events, or mouse events reported as
// one touch with a fixed ID.
class NativeInputAdapter : public runtime::Object, public core::IInputAdapter {
  RUNTIME_CLASS
 public:
  // Raises ArgumentError for a null stage. The flags add a kind of input that the device's touch
  // support would not select.
  explicit NativeInputAdapter(runtime::Ref<platform::display::Stage> stage,
                              bool explicitlyHandleTouchEvents = false,
                              bool explicitlyHandleMouseEvents = false);

  // Call this before input arrives; it replaces the manager without touching the listeners.
  void setTouchesManager(const runtime::Ref<core::TouchesManager>& value) override;
  void init() override;
  // Drops the manager and removes the listeners, but keeps the stage reference.
  void onDispose();

 protected:
  // One fixed ID ties a mouse press, its moves and its release to the same touch.
  static constexpr uint32_t MOUSE_TOUCH_POINT_ID = 0;

  void installMouseListeners();
  void unstallMouseListeners();
  void touchBeginHandler(const runtime::Ref<platform::events::TouchEvent>& event);
  void touchMoveHandler(const runtime::Ref<platform::events::TouchEvent>& event);
  void touchEndHandler(const runtime::Ref<platform::events::TouchEvent>& event);
  void mouseDownHandler(const runtime::Ref<platform::events::MouseEvent>& event);
  void mouseMoveHandler(const runtime::Ref<platform::events::MouseEvent>& event);
  void mouseUpHandler(const runtime::Ref<platform::events::MouseEvent>& event);

 private:
  // Registers the handler for both capture and non-capture delivery; unlisten() must mirror it.
  template <class H>
  void listen(const char* type, H handler, int priority);
  template <class H>
  void unlisten(const char* type, H handler);

  runtime::Ref<platform::display::Stage> stage_;
  bool explicitlyHandleTouchEvents_;
  bool explicitlyHandleMouseEvents_;
  runtime::Ref<core::TouchesManager> touchesManager_;
};

}  // namespace gestures::input
