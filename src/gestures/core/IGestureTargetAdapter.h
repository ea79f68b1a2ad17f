#pragma once

#include "runtime/core/Object.h"

namespace gestures::core {

// Lets the framework treat a display object of any display tree alike.
class IGestureTargetAdapter {
 public:
  virtual ~IGestureTargetAdapter() = default;
  // The display object the adapter stands for; null once it is gone.
  virtual runtime::Ref<runtime::Object> target() const = 0;
  // `object` is the target or lies inside it.
  virtual bool contains(runtime::Object* object) const = 0;
};

}  // namespace gestures::core
