#pragma once

#include "engine/core/Engine.h"
#include "gestures/core/ITouchHitTester.h"

namespace gestures::extensions::engine {

// Hit tests touches against the GPU engine's display tree.
class EngineTouchHitTester : public runtime::Object, public core::ITouchHitTester {
  RUNTIME_CLASS
 public:
  explicit EngineTouchHitTester(runtime::Ref<::engine::core::Engine> engine);

  // The touchable object under the point, the display-tree stage over no child, null outside it.
  runtime::Ref<runtime::Object> hitTest(
      const runtime::Ref<platform::geom::Point>& point,
      platform::display::InteractiveObject* nativeTarget) override;

 private:
  runtime::Ref<::engine::core::Engine> engine_;
};

}  // namespace gestures::extensions::engine
