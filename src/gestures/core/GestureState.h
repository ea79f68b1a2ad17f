#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "runtime/core/ClassInfo.h"
#include "runtime/core/Object.h"

namespace gestures::core {

// One state of the gesture state machine. The eight states exist once each; no other can be
// made, so states compare by identity.
class GestureState : public runtime::Object {
  RUNTIME_CLASS
 public:
  static GestureState* IDLE();
  static GestureState* POSSIBLE();
  static GestureState* RECOGNIZED();
  static GestureState* BEGAN();
  static GestureState* CHANGED();
  static GestureState* ENDED();
  static GestureState* CANCELLED();
  static GestureState* FAILED();

  // "GestureState.POSSIBLE".
  std::string toString() const override { return name_; }
  // "gesturePossible".
  const std::string& toEventType() const { return eventType_; }
  bool canTransitionTo(const GestureState* state) const;
  bool isEndState() const { return isEndState_; }

 private:
  struct Table;
  static const Table& table();

  GestureState(const std::string& constantName, bool isEndState);
  void setValidNextStates(std::initializer_list<const GestureState*> states);

  std::string name_;
  std::string eventType_;
  std::vector<const GestureState*> validTransitionStateMap_;
  bool isEndState_;
};

}  // namespace gestures::core
