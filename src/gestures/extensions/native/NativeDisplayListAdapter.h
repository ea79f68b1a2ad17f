#pragma once

#include "gestures/core/DisplayTreeAdapter.h"
#include "platform/display/DisplayObject.h"

namespace gestures::extensions::native {

// The adapter for the platform's native display list.
class NativeDisplayListAdapter : public core::DisplayTreeAdapter<platform::display::DisplayObject> {
  RUNTIME_CLASS
 public:
  explicit NativeDisplayListAdapter(
      const runtime::Ref<platform::display::DisplayObject>& target = nullptr)
      : DisplayTreeAdapter(target) {}

  // The native stage contains everything; a container contains itself and its descendants.
  bool contains(runtime::Object* object) const override;
  const runtime::ClassInfo& reflect() const override { return staticClassInfo(); }
};

}  // namespace gestures::extensions::native
