#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/events/Event.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/Function.h"

namespace platform::events {

// Listener lists by event type with capture, target and bubbling phases. Subclasses that form a
// tree (the native display list) override `eventParent` so that events flow through it.
class EventDispatcher : public runtime::Object {
  RUNTIME_CLASS
 public:
  // `target` is the object events report as their target (default: this dispatcher); the owner
  // of a wrapping dispatcher outlives it.
  explicit EventDispatcher(runtime::Object* target = nullptr);
  ~EventDispatcher() override;

  // The same listener (runtime::sameFunction) for the same type and phase is kept once. Higher
  // priorities run first, equal ones in the order added. A weak listener does not keep its
  // function alive; a bound method held weakly lives as long as its object.
  void addEventListener(const std::string& type, const runtime::Ref<runtime::Function>& listener,
                        bool useCapture = false, int priority = 0, bool useWeakReference = false);
  void removeEventListener(const std::string& type, const runtime::Ref<runtime::Function>& listener,
                           bool useCapture = false);
  bool hasEventListener(const std::string& type) const;
  // Whether a dispatch of this type here would reach any listener, ancestors included.
  bool willTrigger(const std::string& type) const;
  // Sends the event through capture, target and bubbling phases; an event that was dispatched
  // before is cloned first. False when a listener prevented its default.
  virtual bool dispatchEvent(const runtime::Ref<Event>& event);
  // Target phase only, no flow through ancestors: broadcasts such as "enterFrame".
  bool dispatchAtTarget(const runtime::Ref<Event>& event);

  // The object reported as the events' target.
  runtime::Object* eventTarget() const {
    return target_ ? target_ : const_cast<EventDispatcher*>(this);
  }
  // Removes every listener of every type.
  void removeAllEventListeners();

 protected:
  // The next dispatcher up the tree for capture and bubbling; none by default.
  virtual EventDispatcher* eventParent() const { return nullptr; }
  // For events sent every frame: dispatches `spare` again when nothing else holds it, else a
  // fresh `E` of `type`, which becomes the spare. Between dispatches the spare holds no target;
  // a listener that keeps the event keeps it as dispatched, and the next dispatch makes another.
  template <class E>
  bool dispatchSpare(runtime::Ref<E>& spare, const char* type) {
    if (!spare || spare->refCount() != 1) spare = runtime::make<E>(type);
    const bool result = dispatchEvent(spare);
    if (spare->refCount() == 1)
      spare->forgetDispatch();
    else
      spare.reset();
    return result;
  }

 private:
  struct Listener;
  using ListenerList = std::vector<std::shared_ptr<Listener>>;

  // Calls this dispatcher's listeners of one phase until immediate propagation is stopped.
  void invokeListeners(Event& event, bool capture);
  void trackEnterFrame(const std::string& type);

  runtime::Object* target_;
  bool inEnterFrameBroadcast_ = false;
  std::unordered_map<std::string, ListenerList> listeners_;
};

}  // namespace platform::events
