#pragma once

#include "runtime/Object.h"

namespace bones::display {

// A slot's only contact with a display tree.
class IDisplayBridge {
 public:
  virtual ~IDisplayBridge() = default;
  virtual runtime::Ref<runtime::Object> display() const = 0;
  virtual void setDisplay(const runtime::Ref<runtime::Object>& value) = 0;
  // Puts the held display into `container`: on top for a negative index, else at that index.
  virtual void addDisplay(const runtime::Ref<runtime::Object>& container, int index = -1) = 0;
  virtual void removeDisplay() = 0;
};

}  // namespace bones::display
