#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "runtime/core/Object.h"

namespace platform::events {

class EventDispatcher;

// Every dispatcher with an "enterFrame" listener, on a display list or not, in the order they
// got their first such listener. Held weakly: a dispatcher that dies drops out.
class EnterFrameBroadcaster {
 public:
  // Runs one step of the broadcast; the application loop passes its error guard.
  using Guard = std::function<void(const std::function<void()>&)>;

  static void add(EventDispatcher& dispatcher);
  static void remove(EventDispatcher& dispatcher);
  // One "enterFrame" event at target to each dispatcher registered when the broadcast starts.
  static void broadcast(const Guard& guard);
  static size_t size();

 private:
  static std::vector<runtime::WeakRef<EventDispatcher>>& members();
};

}  // namespace platform::events
