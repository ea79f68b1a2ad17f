#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/events/TouchEvent.h"
#include "runtime/core/Dictionary.h"
#include "runtime/core/DynamicObject.h"

namespace tools::utils {

// Tap and release callbacks on display objects with one call each, through one shared touch
// listener and a registry keyed by the object.
class TouchUtil {
 public:
  // Creates the registry on the first call.
  static void init();
  // Registers the object (replacing an earlier registration of it) and listens to its touches;
  // the tap callback runs at touch-down, the release callback, if any, when the touch ends.
  static void addTap(engine::display::DisplayObject& displayObject,
                     const runtime::Ref<runtime::Function>& onTapHandler,
                     const runtime::Ref<runtime::Function>& onReleaseHandler = nullptr);
  static void removeTap(engine::display::DisplayObject& displayObject);
  static void onTouch(engine::events::TouchEvent& e);

  // The registration of an object ({name, displayObject, onTapHandler, onReleaseHandler}), or
  // null.
  static runtime::DynamicObject* registrationOf(engine::display::DisplayObject& displayObject);

 private:
  static runtime::Ref<runtime::Dictionary>& registry();
  static const runtime::Ref<runtime::Function>& listener();
  static void call(const runtime::Value& handler);
};

}  // namespace tools::utils
