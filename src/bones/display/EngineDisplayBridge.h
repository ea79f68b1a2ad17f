#pragma once

#include "bones/display/IDisplayBridge.h"
#include "engine/display/DisplayObject.h"

namespace bones::display {

// The display bridge for the GPU display tree.
class EngineDisplayBridge : public runtime::Object, public IDisplayBridge {
 public:
  runtime::Ref<runtime::Object> display() const override { return display_; }
  // Takes a display object, or an armature's display; anything else holds nothing.
  void setDisplay(const runtime::Ref<runtime::Object>& value) override;
  void addDisplay(const runtime::Ref<runtime::Object>& container, int index = -1) override;
  void removeDisplay() override;

 private:
  runtime::Ref<engine::display::DisplayObject> display_;
};

}  // namespace bones::display
