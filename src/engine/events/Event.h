#pragma once

#include <string>

#include "runtime/core/ClassInfo.h"
#include "runtime/core/Value.h"

namespace engine::events {

class EventDispatcher;

// An event of the engine's display tree: a type string, a bubbling flag and a payload. Events
// dispatched by type come from a class-wide pool; a listener must not keep one beyond its call.
class Event : public runtime::Object {
  RUNTIME_CLASS
 public:
  static constexpr const char* ADDED = "added";
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";
  static constexpr const char* ENTER_FRAME = "enterFrame";
  static constexpr const char* REMOVED = "removed";
  static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
  static constexpr const char* TRIGGERED = "triggered";
  static constexpr const char* FLATTEN = "flatten";
  static constexpr const char* RESIZE = "resize";
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* CONTEXT3D_CREATE = "context3DCreate";
  static constexpr const char* ROOT_CREATED = "rootCreated";
  static constexpr const char* REMOVE_FROM_JUGGLER = "removeFromJuggler";
  static constexpr const char* TEXTURES_RESTORED = "texturesRestored";
  static constexpr const char* CHANGE = "change";
  static constexpr const char* CANCEL = "cancel";
  static constexpr const char* SCROLL = "scroll";
  static constexpr const char* OPEN = "open";
  static constexpr const char* CLOSE = "close";
  static constexpr const char* SELECT = "select";

  explicit Event(std::string type, bool bubbles = false, runtime::Value data = nullptr);
  // REMOVED_FROM_STAGE as a string made once: every removal from the stage passes it on, and it
  // is too long for a string to hold in place.
  static const std::string& removedFromStage();

  // The current object's remaining listeners still run; bubbling ends after it.
  void stopPropagation() { stopsPropagation_ = true; }
  // No further listener runs, here or above.
  void stopImmediatePropagation() { stopsPropagation_ = stopsImmediatePropagation_ = true; }
  // [Event type="added" bubbles=true]
  std::string toString() const override;

  bool bubbles() const { return bubbles_; }
  EventDispatcher* target() const;
  EventDispatcher* currentTarget() const;
  const std::string& type() const { return type_; }
  const runtime::Value& data() const { return data_; }

  // Used by the dispatcher and the touch event only.
  void setTarget(EventDispatcher* value);
  void setCurrentTarget(EventDispatcher* value);
  void setData(runtime::Value value) { data_ = std::move(value); }
  bool stopsPropagation() const { return stopsPropagation_; }
  bool stopsImmediatePropagation() const { return stopsImmediatePropagation_; }

  // Engine-internal: reuse of event objects.
  Event& reset(std::string type, bool bubbles = false, runtime::Value data = nullptr);
  static runtime::Ref<Event> fromPool(std::string type, bool bubbles = false,
                                      runtime::Value data = nullptr);
  static void toPool(runtime::Ref<Event> event);
  static size_t poolSize();

 private:
  // Held weakly: an event kept by its dispatcher (the stage's enter-frame event) must not keep
  // the dispatcher alive.
  runtime::WeakRef<EventDispatcher> target_;
  runtime::WeakRef<EventDispatcher> currentTarget_;
  std::string type_;
  bool bubbles_;
  bool stopsPropagation_ = false;
  bool stopsImmediatePropagation_ = false;
  runtime::Value data_;
};

}  // namespace engine::events
