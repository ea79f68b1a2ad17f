#pragma once

#include "engine/core/Engine.h"
#include "platform/geom/Point.h"

namespace gestures::extensions::engine {

class EngineUtils {
 public:
  EngineUtils() = delete;
  // A native stage point in the display-tree stage's coordinates; the point itself when the
  // view port maps one to one.
  static runtime::Ref<platform::geom::Point> adjustGlobalPoint(
      const ::engine::core::Engine& engine, const runtime::Ref<platform::geom::Point>& point);
};

}  // namespace gestures::extensions::engine
