#pragma once

#include "runtime/core/Object.h"

namespace gestures::core {

class TouchesManager;

// A source of raw contacts that reports to the touches manager.
class IInputAdapter {
 public:
  virtual ~IInputAdapter() = default;
  virtual void setTouchesManager(const runtime::Ref<TouchesManager>& value) = 0;
  // Starts listening.
  virtual void init() = 0;
};

}  // namespace gestures::core
