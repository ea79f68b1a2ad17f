#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/events/Event.h"
#include "runtime/core/Function.h"

namespace engine::events {

// Per type, an ordered list of listener functions (identity by runtime::sameFunction). A
// listener declaring no parameter is called without arguments, one with the event, two or more
// with the event and its data. Dispatch is re-entrant: removal replaces a type's list, so a
// running dispatch still reaches everyone registered when it began; additions are appended past
// the length it read and first heard by the next dispatch.
class EventDispatcher : public runtime::Object {
  RUNTIME_CLASS
 public:
  using Listener = runtime::Ref<runtime::Function>;

  EventDispatcher() = default;

  virtual void addEventListener(const std::string& type, const Listener& listener);
  virtual void removeEventListener(const std::string& type, const Listener& listener);
  // A null or empty type removes every listener of every type.
  virtual void removeEventListeners(const std::string* type = nullptr);
  void removeEventListeners(const std::string& type) { removeEventListeners(&type); }
  virtual void dispatchEvent(Event& event);
  void dispatchEventWith(const std::string& type, bool bubbles = false,
                         runtime::Value data = nullptr);
  // Only this object's own listeners count.
  bool hasEventListener(const std::string& type) const;

  // Calls this object's listeners; true when propagation is to stop.
  bool invokeEvent(Event& event);
  // Delivers along the parent chain fixed before the first listener runs.
  void bubbleEvent(Event& event);

 protected:
  // The next object up for bubbling; only display objects have one.
  virtual bool canBubble() const { return false; }
  virtual EventDispatcher* bubbleParent() const { return nullptr; }

 private:
  using ListenerList = std::vector<Listener>;
  std::shared_ptr<ListenerList> listenersOf(const std::string& type) const;

  std::unique_ptr<std::unordered_map<std::string, std::shared_ptr<ListenerList>>> listeners_;
};

}  // namespace engine::events
