/*
 * Finds the engine object under a touch. The native stage point is first converted by EngineUtils,
 * then passed to the engine stage's own hit test; the native target is ignored.
 */
#include "gestures/extensions/engine/EngineTouchHitTester.h"

#include "engine/display/Stage.h"
#include "gestures/extensions/engine/EngineUtils.h"
#include "runtime/core/Error.h"

namespace gestures::extensions::engine {

EngineTouchHitTester::EngineTouchHitTester(runtime::Ref<::engine::core::Engine> engine)
    : engine_(std::move(engine)) {
  // The check reads the member because the parameter has already been moved from.
  if (!engine_) runtime::raise<runtime::ArgumentError>("Missing engine argument.");
}

runtime::Ref<runtime::Object> EngineTouchHitTester::hitTest(
    const runtime::Ref<platform::geom::Point>& point, platform::display::InteractiveObject*) {
  runtime::Ref<platform::geom::Point> local = EngineUtils::adjustGlobalPoint(*engine_, point);
  ::engine::display::Stage* stage = engine_->stage();
  // A null stage raises here instead of being dereferenced below.
  if (!stage) runtime::throwNullReference();
  return runtime::Ref<runtime::Object>(stage->hitTest(*local, true));
}

RUNTIME_DEFINE_CLASS(EngineTouchHitTester, "gestures.extensions.engine::EngineTouchHitTester",
                     c.base<runtime::Object>())

}  // namespace gestures::extensions::engine
