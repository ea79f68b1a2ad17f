#pragma once

#include "runtime/core/Object.h"

namespace gestures::gestures {
class Gesture;
}

namespace gestures::core {

class Touch;

// How an application object steers a gesture.
class IGestureDelegate {
 public:
  virtual ~IGestureDelegate() = default;
  // False keeps the touch from the gesture.
  virtual bool gestureShouldReceiveTouch(::gestures::gestures::Gesture& gesture, Touch& touch) = 0;
  // False makes the gesture fail instead of beginning or being recognised.
  virtual bool gestureShouldBegin(::gestures::gestures::Gesture& gesture) = 0;
  // True spares `otherGesture` from failing because `gesture` was recognised.
  virtual bool gesturesShouldRecognizeSimultaneously(
      ::gestures::gestures::Gesture& gesture, ::gestures::gestures::Gesture& otherGesture) = 0;
};

}  // namespace gestures::core
