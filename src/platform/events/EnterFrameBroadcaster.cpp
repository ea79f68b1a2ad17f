#include "platform/events/EnterFrameBroadcaster.h"

#include <algorithm>

#include "platform/events/EventDispatcher.h"
#include "runtime/core/ScratchVector.h"

namespace platform::events {

std::vector<runtime::WeakRef<EventDispatcher>>& EnterFrameBroadcaster::members() {
  static std::vector<runtime::WeakRef<EventDispatcher>> list;
  return list;
}

void EnterFrameBroadcaster::add(EventDispatcher& dispatcher) {
  members().emplace_back(&dispatcher);
}

void EnterFrameBroadcaster::remove(EventDispatcher& dispatcher) {
  std::erase_if(members(), [&](const auto& w) { return w.get() == &dispatcher || w.expired(); });
}

void EnterFrameBroadcaster::broadcast(const Guard& guard) {
  std::erase_if(members(), [](const auto& w) { return w.expired(); });
  // Dispatchers that start listening during the broadcast wait for the next frame.
  runtime::ScratchVector<runtime::WeakRef<EventDispatcher>> snapshot;
  snapshot->assign(members().begin(), members().end());
  // One event serves every frame while no listener keeps it.
  static runtime::Ref<Event> spare;
  runtime::Ref<Event> event =
      spare && spare->refCount() == 1 ? spare : runtime::make<Event>(Event::ENTER_FRAME);
  spare = event;
  for (const auto& w : *snapshot) {
    runtime::Ref<EventDispatcher> d = w.lock();
    if (d) guard([&] { d->dispatchAtTarget(event); });
  }
  event->beginDispatch(nullptr);  // the last target is not held until the next frame
}

size_t EnterFrameBroadcaster::size() {
  return std::count_if(members().begin(), members().end(),
                       [](const auto& w) { return !w.expired(); });
}

}  // namespace platform::events
