#pragma once

#include <vector>

#include "gestures/core/IGestureTargetAdapter.h"
#include "runtime/core/ClassInfo.h"

namespace gestures::core {

// A display tree as the framework sees it.
class IDisplayListAdapter : public IGestureTargetAdapter {
 public:
  // The object and its ancestors, the object first; empty for an object of another tree.
  virtual std::vector<runtime::Ref<runtime::Object>> getHierarchy(
      runtime::Object* genericTarget) const = 0;
  // The adapter's own class, from which one adapter per gesture target is made.
  virtual const runtime::ClassInfo& reflect() const = 0;
};

}  // namespace gestures::core
