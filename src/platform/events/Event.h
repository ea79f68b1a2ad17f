#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "runtime/core/ClassInfo.h"
#include "runtime/core/Object.h"

namespace platform::events {

class EventDispatcher;

// A platform event: its type, flow flags and the state of its dispatch.
class Event : public runtime::Object {
  RUNTIME_CLASS
 public:
  static constexpr const char* ACTIVATE = "activate";
  static constexpr const char* ADDED = "added";
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";
  static constexpr const char* CANCEL = "cancel";
  static constexpr const char* CHANGE = "change";
  static constexpr const char* CLOSE = "close";
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* DEACTIVATE = "deactivate";
  static constexpr const char* ENTER_FRAME = "enterFrame";
  static constexpr const char* EXITING = "exiting";
  static constexpr const char* FULLSCREEN = "fullScreen";
  static constexpr const char* INIT = "init";
  static constexpr const char* MOUSE_LEAVE = "mouseLeave";
  static constexpr const char* OPEN = "open";
  static constexpr const char* REMOVED = "removed";
  static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
  static constexpr const char* RENDER = "render";
  static constexpr const char* RESIZE = "resize";
  static constexpr const char* SELECT = "select";
  static constexpr const char* UNLOAD = "unload";

  explicit Event(std::string type, bool bubbles = false, bool cancelable = false);

  const std::string& type() const { return type_; }
  bool bubbles() const { return bubbles_; }
  bool cancelable() const { return cancelable_; }
  // The object the event was dispatched to (a dispatcher, or the object it wraps); null before.
  const runtime::Ref<runtime::Object>& target() const { return target_; }
  // The object whose listeners are running now.
  const runtime::Ref<runtime::Object>& currentTarget() const { return currentTarget_; }
  // One of EventPhase's values; 0 before the first dispatch.
  uint32_t eventPhase() const { return eventPhase_; }

  // A fresh copy for dispatching again; subclasses copy their own fields.
  virtual runtime::Ref<Event> clone() const;
  // No further dispatcher of this flow receives the event; the current one finishes.
  void stopPropagation() { propagationStopped_ = true; }
  // Not even the remaining listeners of the current dispatcher are called.
  void stopImmediatePropagation() { propagationStopped_ = immediateStopped_ = true; }
  // Only a cancelable event can be prevented.
  void preventDefault() {
    if (cancelable_) defaultPrevented_ = true;
  }
  bool isDefaultPrevented() const { return defaultPrevented_; }
  // "[Event type="enterFrame" bubbles=false cancelable=false eventPhase=2]"
  std::string toString() const override;

  bool isPropagationStopped() const { return propagationStopped_; }
  bool isImmediatePropagationStopped() const { return immediateStopped_; }

 protected:
  // "[ClassName name=value ...]" over the named properties; strings are quoted.
  std::string formatToString(std::string_view className,
                             std::initializer_list<std::string_view> properties) const;

 private:
  friend class EventDispatcher;
  friend class EnterFrameBroadcaster;  // reuses one event, let go of between frames
  // Dispatch state, written only by EventDispatcher (and the broadcaster's reset).
  void beginDispatch(runtime::Ref<runtime::Object> target);
  void enter(runtime::Object* currentTarget, uint32_t phase);
  void resetPropagation() { propagationStopped_ = immediateStopped_ = false; }
  // Back to the state of an event never dispatched.
  void forgetDispatch();

  std::string type_;
  bool bubbles_;
  bool cancelable_;
  bool defaultPrevented_ = false;
  bool propagationStopped_ = false;
  bool immediateStopped_ = false;
  uint32_t eventPhase_ = 0;
  runtime::Ref<runtime::Object> target_;
  runtime::Ref<runtime::Object> currentTarget_;
};

}  // namespace platform::events
