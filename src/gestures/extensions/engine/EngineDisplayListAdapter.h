#pragma once

#include "engine/display/DisplayObject.h"
#include "gestures/core/DisplayTreeAdapter.h"

namespace gestures::extensions::engine {

// The adapter for the GPU engine's display tree.
class EngineDisplayListAdapter : public core::DisplayTreeAdapter<::engine::display::DisplayObject> {
  RUNTIME_CLASS
 public:
  explicit EngineDisplayListAdapter(
      const runtime::Ref<::engine::display::DisplayObject>& target = nullptr)
      : DisplayTreeAdapter(target) {}

  // A container contains itself and its descendants; the display tree's stage has no rule of
  // its own.
  bool contains(runtime::Object* object) const override;
  const runtime::ClassInfo& reflect() const override { return staticClassInfo(); }
};

}  // namespace gestures::extensions::engine
