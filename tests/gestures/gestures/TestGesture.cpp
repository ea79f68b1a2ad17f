/*
 * Lets tests advance one frame on demand, running each broadcast callback immediately, and defines
 * TestGesture's class information.
 */
#include "gestures/gestures/TestGesture.h"

#include "platform/events/EnterFrameBroadcaster.h"

namespace gestures::testing {

void runFrame() {
  platform::events::EnterFrameBroadcaster::broadcast([](const std::function<void()>& f) { f(); });
}

RUNTIME_DEFINE_CLASS(TestGesture, "gestures.testing::TestGesture", c.base<gestures::Gesture>())

}  // namespace gestures::testing
