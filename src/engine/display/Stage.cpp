/*
 * Drives and draws the display tree from its root. Each advanceTime call refills one reused event
 * and broadcasts it, with getChildEventListeners supplying the registered objects in place of a
 * walk through the tree. The stage size bounds hit tests and sets the projection for
 * drawToBitmapData, which renders the tree and reads the pixels back. The placement setters raise
 * an error, so code that positions display objects in general must leave the stage out.
 */
#include "engine/display/Stage.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/RenderSupport.h"
#include "engine/errors/MissingContextError.h"
#include "platform/gpu/Context3D.h"
#include "runtime/core/Error.h"

namespace engine::display {

using runtime::Ref;

RUNTIME_DEFINE_CLASS(Stage, "engine.display::Stage",
                     c.base<DisplayObjectContainer>()
                         .factory<int, int, uint32_t>()
                         .accessor("color", &Stage::color, &Stage::setColor)
                         .accessor("stageWidth", &Stage::stageWidth, &Stage::setStageWidth)
                         .accessor("stageHeight", &Stage::stageHeight, &Stage::setStageHeight)
                         .method("advanceTime", &Stage::advanceTime))

namespace {
[[noreturn]] void refuse(const char* message) {
  runtime::raise<runtime::IllegalOperationError>(message);
}
}  // namespace

Stage::Stage(int width, int height, uint32_t color)
    : width_(width),
      height_(height),
      color_(color),
      enterFrameEvent_(runtime::make<events::EnterFrameEvent>(events::Event::ENTER_FRAME, 0.0)) {}

// One event object serves every frame. reset must come first, since it also clears the target and
// the stop flags left by the frame before.
void Stage::advanceTime(double passedTime) {
  enterFrameEvent_->reset(events::Event::ENTER_FRAME, false, passedTime);
  broadcastEvent(*enterFrameEvent_);
}

std::vector<uint8_t> Stage::drawToBitmapData() {
  core::Engine* engine = core::Engine::current();
  if (!engine)
    throw runtime::Exception(runtime::Value(runtime::make<errors::MissingContextError>()));
  // The pixel size comes from the back buffer but the projection from the stage, so the stage is
  // stretched to fit. A 320 x 480 stage on a 640 x 960 buffer gives 640 * 960 * 4 = 2457600 bytes
  // in rows of 2560.
  const int width = engine->backBufferWidth(), height = engine->backBufferHeight();
  auto support = runtime::make<core::RenderSupport>();
  support->setRenderTarget(nullptr);
  support->setOrthographicProjection(0, 0, width_, height_);
  support->clear(color_, 1.0);
  render(*support, 1.0);
  // Quads still waiting in the batch must be drawn before the pixels are read, or they would be
  // absent from the result.
  support->finishQuadBatch();
  support->dispose();
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  platform::gpu::Context3D* context = core::Engine::context();
  // Read before present, because a back buffer's content is not guaranteed to survive
  // presentation.
  context->drawToBitmapData(pixels.data(), width, height, width * 4);
  context->present();
  return pixels;
}

// Duplicates are kept: an object added twice is listed twice, and a removal takes out one entry,
// the earliest.
void Stage::addEnterFrameListener(DisplayObject* listener) {
  enterFrameListeners_.push_back(listener);
}

void Stage::removeEnterFrameListener(DisplayObject* listener) {
  auto it = std::find(enterFrameListeners_.begin(), enterFrameListeners_.end(), listener);
  if (it != enterFrameListeners_.end()) enterFrameListeners_.erase(it);
}

void Stage::getChildEventListeners(DisplayObject* object, const std::string& eventType,
                                   std::vector<Ref<DisplayObject>>& listeners) {
  if (eventType == events::Event::ENTER_FRAME && object == this) {
    // The raw pointers become references here, so the collected objects stay alive while the
    // caller holds the list.
    for (DisplayObject* o : enterFrameListeners_) listeners.emplace_back(o);
  } else {
    DisplayObjectContainer::getChildEventListeners(object, eventType, listeners);
  }
}

DisplayObject* Stage::hitTest(const Point& p, bool forTouch) {
  if (forTouch && (!visible() || !touchable())) return nullptr;
  if (p.x < 0 || p.x > width_ || p.y < 0 || p.y > height_) return nullptr;
  DisplayObject* target = DisplayObjectContainer::hitTest(p, forTouch);
  return target ? target : this;
}

void Stage::setWidth(double) {
  refuse("Cannot set width of stage");
}
void Stage::setHeight(double) {
  refuse("Cannot set height of stage");
}
void Stage::setX(double) {
  refuse("Cannot set x-coordinate of stage");
}
void Stage::setY(double) {
  refuse("Cannot set y-coordinate of stage");
}
void Stage::setScaleX(double) {
  refuse("Cannot scale stage");
}
void Stage::setScaleY(double) {
  refuse("Cannot scale stage");
}
void Stage::setRotation(double) {
  refuse("Cannot rotate stage");
}
void Stage::setSkewX(double) {
  refuse("Cannot skew stage");
}
void Stage::setSkewY(double) {
  refuse("Cannot skew stage");
}

void Stage::setFilter(const Ref<filters::FragmentFilter>&) {
  refuse("Cannot add filter to stage. Add it to 'root' instead!");
}

}  // namespace engine::display
