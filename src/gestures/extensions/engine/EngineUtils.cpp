/*
 * Maps a native stage point into the engine stage's coordinates by removing the view port's offset
 * and scaling.
 */
#include "gestures/extensions/engine/EngineUtils.h"

#include "engine/display/Stage.h"

namespace gestures::extensions::engine {

using platform::geom::Point;

runtime::Ref<Point> EngineUtils::adjustGlobalPoint(const ::engine::core::Engine& engine,
                                                   const runtime::Ref<Point>& point) {
  const auto& viewPort = *engine.viewPort();
  ::engine::display::Stage* stage = engine.stage();
  if (!stage) runtime::throwNullReference();
  double width = stage->stageWidth();
  double height = stage->stageHeight();
  // An identity mapping returns the caller's own Point, so changing the result would change the
  // input too.
  if (viewPort.x == 0 && viewPort.y == 0 && viewPort.width == width && viewPort.height == height) {
    return point;
  }
  // With stage width 320 and a view port at x 40, 640 wide, x 360 becomes 320 * 320 / 640 = 160.
  return runtime::make<Point>(width * (point->x - viewPort.x) / viewPort.width,
                              height * (point->y - viewPort.y) / viewPort.height);
}

}  // namespace gestures::extensions::engine
