#include "bones/display/EngineDisplayBridge.h"

#include <algorithm>

#include "bones/Armature.h"
#include "engine/display/DisplayObjectContainer.h"

namespace bones::display {

using engine::display::DisplayObject;
using engine::display::DisplayObjectContainer;

void EngineDisplayBridge::setDisplay(const runtime::Ref<runtime::Object>& value) {
  if (auto* armature = dynamic_cast<Armature*>(value.get()))
    display_ = runtime::dynamicRef<DisplayObject>(armature->display());
  else
    display_ = runtime::dynamicRef<DisplayObject>(value);
}

void EngineDisplayBridge::addDisplay(const runtime::Ref<runtime::Object>& container, int index) {
  auto* parent = dynamic_cast<DisplayObjectContainer*>(container.get());
  if (!parent || !display_) return;
  if (index < 0)
    parent->addChild(display_.get());
  else
    parent->addChildAt(display_.get(), std::min(index, parent->numChildren()));
}

void EngineDisplayBridge::removeDisplay() {
  if (display_ && display_->parent()) display_->removeFromParent();
}

}  // namespace bones::display
