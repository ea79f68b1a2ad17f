/*
 * Runs the engine on a native stage: it owns the frame loop and ties the GPU context, display
 * tree, touch input, animation and shader programs together. The constructor hooks the native
 * events and either adopts an existing context or requests one; both ways lead to `initialize`,
 * which prepares the back buffer and then builds the root object once. After `start`, each native
 * frame advances touches, stage and juggler and then renders. One instance is current at a time,
 * and the entry points that run engine code make theirs current first. With a shared context the
 * frame events are ignored, and back buffer, clearing and presenting are left to the context's
 * owner.
 */
#include "engine/core/Engine.h"

#include <map>
#include <memory>

#include "engine/animation/Juggler.h"
#include "engine/core/RenderSupport.h"
#include "engine/core/StatsDisplay.h"
#include "engine/core/TouchProcessor.h"
#include "engine/display/Stage.h"
#include "engine/events/KeyboardEvent.h"
#include "engine/events/ResizeEvent.h"
#include "engine/events/TouchPhase.h"
#include "engine/utils/HAlign.h"
#include "engine/utils/RectangleUtil.h"
#include "engine/utils/VAlign.h"
#include "platform/app/Capabilities.h"
#include "platform/app/Clock.h"
#include "platform/app/NativeStage.h"
#include "platform/app/Timeouts.h"
#include "platform/events/ErrorEvent.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "platform/gpu/Context3D.h"
#include "platform/gpu/Program3D.h"
#include "platform/gpu/Stage3D.h"
#include "platform/input/Mouse.h"
#include "platform/input/Multitouch.h"
#include "platform/input/MultitouchInputMode.h"
#include "runtime/core/Error.h"
#include "runtime/core/Trace.h"

namespace engine::core {

using platform::geom::Rectangle;
using runtime::Ref;
using runtime::Value;

// Of the properties listed here `antiAliasing` alone has a setter, so the others are read-only
// when reached by name.
RUNTIME_DEFINE_CLASS(Engine, "engine.core::Engine",
                     c.base<events::EventDispatcher>()
                         .accessor("isStarted", &Engine::isStarted)
                         .accessor("profile", &Engine::profile)
                         .accessor("antiAliasing", &Engine::antiAliasing, &Engine::setAntiAliasing)
                         .accessor("contentScaleFactor", &Engine::contentScaleFactor)
                         .method("start", &Engine::start)
                         .method("stop", &Engine::stop))

namespace {

// Returned by reference, so callers both read and replace the instance. It is null before the
// first engine and once the current one is disposed or destroyed.
Engine*& currentInstance() {
  static Engine* instance = nullptr;
  return instance;
}

bool& lostContextHandling() {
  static bool on = false;
  return on;
}

// Data per GPU layer, kept across lost contexts and engine instances.
std::map<const platform::gpu::Stage3D*, Ref<runtime::Dictionary>>& contextDataByLayer() {
  // The key is a plain pointer and does not keep its layer alive.
  static std::map<const platform::gpu::Stage3D*, Ref<runtime::Dictionary>> data;
  return data;
}

// Dividing by 1000.0 keeps the fraction: 2500 ms become 2.5 s.
double nowSeconds() {
  return platform::app::getTimer() / 1000.0;
}

// A program registered by its assembly texts, assembled when first asked for.
class ProgramSource : public runtime::Object {
 public:
  // Inside the initializers `vertex` and `fragment` mean the parameters, which are moved into the
  // members of the same names.
  ProgramSource(std::string vertex, std::string fragment)
      : vertex(std::move(vertex)), fragment(std::move(fragment)) {}
  const std::string vertex, fragment;
};

// The listeners whose types are fixed strings. `removeNativeListeners` picks the handler by name,
// so a type added here needs a matching branch there.
const char* const kNativeEvents[] = {"enterFrame", "keyDown", "keyUp", "resize"};

// The touch phase of a native touch or mouse event; null for other types.
const char* phaseOf(const std::string& type, bool leftMouseDown) {
  using events::TouchPhase;
  using platform::events::MouseEvent;
  using platform::events::TouchEvent;
  if (type == TouchEvent::TOUCH_BEGIN || type == MouseEvent::MOUSE_DOWN) return TouchPhase::BEGAN;
  if (type == TouchEvent::TOUCH_MOVE) return TouchPhase::MOVED;
  if (type == TouchEvent::TOUCH_END || type == MouseEvent::MOUSE_UP) return TouchPhase::ENDED;
  // A mouse move is a drag with the button held and a hover otherwise; `onTouch` therefore updates
  // the button state before it asks for the phase.
  if (type == MouseEvent::MOUSE_MOVE) return leftMouseDown ? TouchPhase::MOVED : TouchPhase::HOVER;
  return nullptr;
}

}  // namespace

Engine::Engine(const runtime::ClassInfo* rootClass, Ref<platform::app::NativeStage> stage,
               Ref<Rectangle> viewPort, Ref<platform::gpu::Stage3D> stage3D,
               const std::string& renderMode, const std::string& profile)
    : rootClass_(rootClass), profile_(profile) {
  // All three checks come before `makeCurrent`, so a rejected argument leaves the current engine
  // in place.
  if (!stage) runtime::raise<runtime::ArgumentError>("Stage must not be null");
  if (!rootClass) runtime::raise<runtime::ArgumentError>("Root class must not be null");
  if (!stage3D) runtime::raise<runtime::ArgumentError>("Stage3D must not be null");
  // Without a view port the engine covers the whole native stage.
  if (!viewPort)
    viewPort = runtime::make<Rectangle>(0, 0, stage->stageWidth(), stage->stageHeight());
  makeCurrent();
  // The caller's rectangle itself is held, not a copy; changes to its fields are picked up by
  // `updateViewPort` on the next render.
  viewPort_ = viewPort;
  // Has to be a separate object: `updateViewPort` compares the two field by field and would see no
  // change if they were one.
  previousViewPort_ = runtime::make<Rectangle>();
  stage3D_ = stage3D;
  // The stage takes its size in points from the view port once. Resizing the view port later
  // changes the scale of the content, not the stage size.
  stage_ = runtime::make<display::Stage>(Value(viewPort->width).toInt32(),
                                         Value(viewPort->height).toInt32(), stage->color());
  nativeStage_ = stage;
  touchProcessor_ = runtime::make<TouchProcessor>(stage_.get());
  juggler_ = runtime::make<animation::Juggler>();
  lastFrameTimestamp_ = nowSeconds();
  support_ = runtime::make<RenderSupport>();

  // Gives `programs()` a registry before there is a context; `initializeGraphicsAPI` puts an empty
  // one in its place when the context arrives.
  auto data = runtime::make<runtime::Dictionary>();
  data->set(PROGRAM_DATA_NAME, runtime::make<runtime::Dictionary>());
  // A further engine on the same layer replaces the layer's dictionary, and with it the programs
  // registered there.
  contextDataByLayer()[stage3D_.get()] = data;

  // Without scaling the native stage reports its real size and sends resize events; "TL" fixes its
  // origin at the top left.
  stage->setScaleMode("noScale");
  stage->setAlign("TL");
  for (const std::string& type : touchEventTypes()) {
    // The binding is weak so that the native stage does not keep the engine alive through its
    // listeners.
    stage->addEventListener(type, runtime::method(this, &Engine::onTouch)->weakBinding(), false, 0,
                            true);
  }
  stage->addEventListener("enterFrame", runtime::method(this, &Engine::onEnterFrame)->weakBinding(),
                          false, 0, true);
  stage->addEventListener("keyDown", runtime::method(this, &Engine::onKey)->weakBinding(), false, 0,
                          true);
  stage->addEventListener("keyUp", runtime::method(this, &Engine::onKey)->weakBinding(), false, 0,
                          true);
  stage->addEventListener("resize", runtime::method(this, &Engine::onResize)->weakBinding(), false,
                          0, true);
  stage->addEventListener(platform::events::Event::MOUSE_LEAVE,
                          runtime::method(this, &Engine::onMouseLeave)->weakBinding(), false, 0,
                          true);
  // Priority 10 runs this ahead of listeners with a lower one, so `onContextCreated` can stop the
  // event before they see it.
  stage3D_->addEventListener(platform::gpu::Stage3D::CONTEXT3D_CREATE,
                             runtime::method(this, &Engine::onContextCreated)->weakBinding(), false,
                             10, true);
  stage3D_->addEventListener("error", runtime::method(this, &Engine::onStage3DError)->weakBinding(),
                             false, 10, true);

  const auto& existing = stage3D_->context3D();
  if (existing && existing->driverInfo() != "Disposed") {
    // The context was made by someone else, who keeps control of its back buffer and presentation
    // and outlives `dispose` with it.
    shareContext_ = true;
    // Delayed by a timer so that the creator of the engine can still add listeners for the events
    // `initialize` dispatches.
    platform::app::setTimeout(runtime::method(this, &Engine::initialize)->weakBinding(), 1);
  } else {
    try {
      // The answer comes later, as a context event or an error event. An exception thrown at once
      // is recorded as a fatal error and does not leave the constructor.
      stage3D_->requestContext3D(renderMode, profile);
    } catch (const runtime::Exception& e) {
      showFatalError("Context3D error: " +
                     (e.error() ? e.error()->message() : e.value().toString()));
    }
  }
}

Engine::~Engine() {
  // Another engine may have become current since, and its entry must stay.
  if (currentInstance() == this) currentInstance() = nullptr;
}

Engine* Engine::current() {
  return currentInstance();
}

animation::Juggler* Engine::juggler() {
  return currentInstance() ? currentInstance()->juggler_.get() : nullptr;
}

platform::gpu::Context3D* Engine::context() {
  return currentInstance() ? currentInstance()->context_.get() : nullptr;
}

// Callers get the neutral factor 1 while no engine is current.
double Engine::contentScaleFactorOfCurrent() {
  return currentInstance() ? currentInstance()->contentScaleFactor() : 1.0;
}

bool Engine::handleLostContext() {
  return lostContextHandling();
}

void Engine::setHandleLostContext(bool value) {
  // The test is for a current instance, so the setting can change again once that engine has been
  // disposed.
  if (currentInstance()) {
    runtime::raise<runtime::IllegalOperationError>(
        "'handleLostContext' must be set before Engine instance is created");
  }
  lostContextHandling() = value;
}

bool Engine::multitouchEnabled() {
  return platform::input::Multitouch::inputMode() ==
         platform::input::MultitouchInputMode::TOUCH_POINT;
}

void Engine::setMultitouchEnabled(bool value) {
  // `touchEventTypes` depends on this mode both when listeners are added and when they are
  // removed. A change in between would make the two lists differ and leave listeners behind.
  if (currentInstance()) {
    runtime::raise<runtime::IllegalOperationError>(
        "'multitouchEnabled' must be set before Engine instance is created");
  }
  platform::input::Multitouch::setInputMode(value
                                                ? platform::input::MultitouchInputMode::TOUCH_POINT
                                                : platform::input::MultitouchInputMode::NONE);
}

void Engine::start() {
  started_ = rendering_ = true;
  // Time spent stopped must not count: after a pause of 10 s the next frame would otherwise
  // advance all animations by 10 s at once.
  lastFrameTimestamp_ = nowSeconds();
}

// Without `suspendRendering` the frames are still drawn but time stands still; with it nothing is
// drawn on frame events either.
void Engine::stop(bool suspendRendering) {
  started_ = false;
  rendering_ = !suspendRendering;
}

void Engine::makeCurrent() {
  currentInstance() = this;
}

void Engine::removeNativeListeners() {
  for (const char* type : kNativeEvents) {
    const bool key = std::string(type).starts_with("key");
    // Both key types share `onKey`, hence the test for the prefix after the two exact names.
    auto listener = std::string(type) == "enterFrame" ? runtime::method(this, &Engine::onEnterFrame)
                    : std::string(type) == "resize"   ? runtime::method(this, &Engine::onResize)
                    : key                             ? runtime::method(this, &Engine::onKey)
                                                      : nullptr;
    nativeStage_->removeEventListener(type, listener);
  }
  stage3D_->removeEventListener(platform::gpu::Stage3D::CONTEXT3D_CREATE,
                                runtime::method(this, &Engine::onContextCreated));
  stage3D_->removeEventListener("error", runtime::method(this, &Engine::onStage3DError));
  nativeStage_->removeEventListener(platform::events::Event::MOUSE_LEAVE,
                                    runtime::method(this, &Engine::onMouseLeave));
  for (const std::string& type : touchEventTypes())
    nativeStage_->removeEventListener(type, runtime::method(this, &Engine::onTouch));
}

void Engine::dispose() {
  // Frames and native events are shut off first, so none of them reaches the parts disposed below.
  stop(true);
  removeNativeListeners();
  if (stage_) stage_->dispose();
  if (support_) support_->dispose();
  if (touchProcessor_) touchProcessor_->dispose();
  // Comes after the parts are disposed, which may still ask for the current engine while they
  // clean up.
  if (currentInstance() == this) currentInstance() = nullptr;
  // A shared context stays with its owner. The argument false asks for no replacement, so this
  // disposal does not lead to a new context.
  if (context_ && !shareContext_) context_->dispose(false);
}

// A lost context leaves its object behind, which then reports "Disposed" as driver; a null check
// alone would miss it.
bool Engine::contextValid() const {
  return context_ && context_->driverInfo() != "Disposed";
}

void Engine::onContextCreated(const Ref<platform::events::Event>& event) {
  // A context already held means this one replaces a lost one. Unless lost contexts are handled,
  // that ends the run, and the event is kept from later listeners that would start restoring
  // resources.
  if (!handleLostContext() && context_) {
    stop();
    if (event) event->stopImmediatePropagation();
    showFatalError("Fatal error: The application lost the device context!");
    runtime::traceLine(
        "[Engine] The device context was lost. Enable 'Engine.handleLostContext' to avoid this "
        "error.");
    return;
  }
  initialize();
}

void Engine::onStage3DError(const Ref<platform::events::Event>& event) {
  auto* error = dynamic_cast<platform::events::ErrorEvent*>(event.get());
  // This error gets a hint at the setting that selects the render mode, named "renderMode" on the
  // desktop and "wmode" elsewhere.
  if (error && error->errorID() == 3702) {
    const std::string mode =
        platform::app::Capabilities::playerType() == "Desktop" ? "renderMode" : "wmode";
    showFatalError("Context3D not available! Possible reasons: wrong " + mode +
                   " or missing device support.");
  } else {
    showFatalError("Stage3D error: " + (error ? error->text() : std::string()));
  }
}

// Runs for the first context and again for each one that replaces a lost one. Graphics come before
// the root, whose constructor may already need the context.
void Engine::initialize() {
  makeCurrent();
  initializeGraphicsAPI();
  initializeRoot();
  // `setSimulateMultitouch` holds a value set before the context existed back until this point.
  touchProcessor_->setSimulateMultitouch(simulateMultitouch_);
  // Keeps the time spent on setup out of the first frame's passed time.
  lastFrameTimestamp_ = nowSeconds();
}

void Engine::initializeGraphicsAPI() {
  context_ = stage3D_->context3D();
  context_->setEnableErrorChecking(enableErrorChecking_);
  // Programs belong to the context they were created in, so a new context starts with an empty
  // registry; entries registered earlier have to be registered again.
  contextData()->set(PROGRAM_DATA_NAME, runtime::make<runtime::Dictionary>());
  // Forced because the new context has no back buffer yet, even if the view port is the same as
  // before.
  updateViewPort(true);
  runtime::traceLine("[Engine] Initialization complete.");
  runtime::traceLine("[Engine] Display Driver: " + context_->driverInfo());
  // Sent once back buffer and registry are ready, so listeners can create resources right away.
  dispatchEventWith(events::Event::CONTEXT3D_CREATE, false, context_);
}

void Engine::initializeRoot() {
  // After a lost context the existing display tree is kept and no second root is built.
  if (root_) return;
  Ref<runtime::Object> created = rootClass_->construct();
  auto root = runtime::dynamicRef<display::DisplayObject>(created);
  if (!root) runtime::raise("Invalid root class: " + rootClass_->toString());
  root_ = root;
  // Index 0 puts the root beneath whatever was added to the stage before it.
  stage_->addChildAt(root_.get(), 0);
  dispatchEventWith(events::Event::ROOT_CREATED, false, root_);
}

void Engine::updateViewPort(bool forceUpdate) {
  const Rectangle& v = *viewPort_;
  const Rectangle& p = *previousViewPort_;
  // `render` calls this each frame, and the back buffer is reconfigured just when the rectangle
  // has changed or the caller insists.
  if (!forceUpdate && v.width == p.width && v.height == p.height && v.x == p.x && v.y == p.y) {
    return;
  }
  previousViewPort_->setTo(v.x, v.y, v.width, v.height);
  Rectangle nativeArea(0, 0, nativeStage_->stageWidth(), nativeStage_->stageHeight());
  // A view port at x = -100 with width 800 on a native stage 640 wide spans -100 to 700 and is cut
  // to 0 to 640. `render` needs the cut area with a shared context too, so it is computed before
  // the return below.
  clippedViewPort_ = utils::RectangleUtil::intersect(v, nativeArea);
  if (shareContext_) return;
  // Under this profile the back buffer shrinks before the layer moves and gets its real size
  // afterwards, so the old size is not combined with the new position.
  if (profile_ == "baselineConstrained")
    context_->configureBackBuffer(32, 32, antiAliasing_, false);
  stage3D_->setX(clippedViewPort_->x);
  stage3D_->setY(clippedViewPort_->y);
  context_->configureBackBuffer(Value(clippedViewPort_->width).toInt32(),
                                Value(clippedViewPort_->height).toInt32(), antiAliasing_, false,
                                false);
}

// Records and traces the message without throwing, so callers carry on after it.
void Engine::showFatalError(const std::string& message) {
  fatalError_ = message;
  runtime::traceLine(message);
}

void Engine::onEnterFrame(const Value&) {
  // With a shared context its owner decides when to draw and calls `nextFrame` or `render` itself.
  if (shareContext_) return;
  if (started_)
    nextFrame();
  else if (rendering_)
    render();
}

void Engine::nextFrame() {
  const double now = nowSeconds();
  const double passed = now - lastFrameTimestamp_;
  lastFrameTimestamp_ = now;
  advanceTime(passed);
  render();
}

void Engine::advanceTime(double passedTime) {
  // With several engines the handlers run below must find this one through the static accessors.
  makeCurrent();
  // Touches go first, so what they trigger on the stage or in the juggler takes effect within the
  // same frame.
  touchProcessor_->advanceTime(passedTime);
  stage_->advanceTime(passedTime);
  juggler_->advanceTime(passedTime);
}

void Engine::render() {
  // Frames are skipped while the context is lost; drawing resumes once a new one is set up.
  if (!contextValid()) return;
  makeCurrent();
  updateViewPort();
  support_->nextFrame();
  // Clearing a shared context would wipe what its owner has already drawn.
  if (!shareContext_) RenderSupport::clear(stage_->color(), 1.0);
  const Rectangle& v = *viewPort_;
  // Pixels per stage point: a view port 1024 wide over a stage 512 wide gives 2.
  const double scaleX = v.width / stage_->stageWidth();
  const double scaleY = v.height / stage_->stageHeight();
  // Depth is not tested, so the order of drawing alone decides what covers what.
  context_->setDepthTest(false, platform::gpu::CompareMode::ALWAYS);
  context_->setCulling(platform::gpu::TriangleFace::NONE);
  support_->setRenderTarget(nullptr);
  // The projection shows just the visible part, in points. With x = -100 and a scale of 2 it
  // starts at point 50, and a clipped width of 640 covers 320 points.
  support_->setOrthographicProjection(v.x < 0 ? -v.x / scaleX : 0.0, v.y < 0 ? -v.y / scaleY : 0.0,
                                      clippedViewPort_->width / scaleX,
                                      clippedViewPort_->height / scaleY);
  stage_->render(*support_, 1.0);
  // Quads still collected in the batch would be missing from the frame without this.
  support_->finishQuadBatch();
  // Set after the stage is drawn, so the display shows this frame's count in the next one.
  if (statsDisplay_) statsDisplay_->setDrawCount(support_->drawCount());
  if (!shareContext_) context_->present();
}

// A hidden display is kept without a parent, so its existence alone does not mean it is shown.
bool Engine::showStats() const {
  return statsDisplay_ && statsDisplay_->parent();
}

void Engine::setShowStats(bool value) {
  // Past this check, false implies that the display is showing and therefore exists, which the
  // removal below depends on.
  if (value == showStats()) return;
  if (!value)
    statsDisplay_->removeFromParent();
  else if (statsDisplay_)
    stage_->addChild(statsDisplay_.get());
  else
    showStatsAt();
}

void Engine::showStatsAt(const std::string& hAlign, const std::string& vAlign, double scale) {
  // Before there is a context the call is postponed until the root is created, then repeated with
  // the same arguments.
  if (!context_) {
    // The closure has to name itself to be removed, so it shares a holder that is filled after it
    // is made.
    auto listener = std::make_shared<Ref<runtime::Function>>();
    Engine* self = this;
    *listener = runtime::fn([self, listener, hAlign, vAlign, scale] {
      // Keeps the function alive while it runs, since the next two steps drop the other references
      // to it.
      Ref<runtime::Function> keep = *listener;
      self->removeEventListener(events::Event::ROOT_CREATED, keep);
      // The holder and the function refer to each other; emptying the holder breaks that cycle.
      listener->reset();
      self->showStatsAt(hAlign, vAlign, scale);
    });
    addEventListener(events::Event::ROOT_CREATED, *listener);
    return;
  }
  if (!statsDisplay_) {
    statsDisplay_ = runtime::make<StatsDisplay>();
    // Touches pass through to the objects underneath.
    statsDisplay_->setTouchable(false);
    stage_->addChild(statsDisplay_.get());
  }
  const int w = stage_->stageWidth(), h = stage_->stageHeight();
  StatsDisplay& stats = *statsDisplay_;
  // Scaling precedes positioning because the right, bottom and centred positions use the scaled
  // width and height.
  stats.setScaleY(scale);
  stats.setScaleX(scale);
  if (hAlign == utils::HAlign::LEFT)
    stats.setX(0);
  else if (hAlign == utils::HAlign::RIGHT)
    stats.setX(w - stats.width());
  else
    stats.setX(Value((w - stats.width()) / 2).toInt32());
  if (vAlign == utils::VAlign::TOP)
    stats.setY(0);
  else if (vAlign == utils::VAlign::BOTTOM)
    stats.setY(h - stats.height());
  else
    stats.setY(Value((h - stats.height()) / 2).toInt32());
}

// Reports the new native size to the stage and leaves the view port alone; fitting it is up to the
// listeners.
void Engine::onResize(const Value&) {
  events::ResizeEvent event(events::Event::RESIZE, nativeStage_->stageWidth(),
                            nativeStage_->stageHeight());
  Ref<events::ResizeEvent> keep(&event);
  stage_->dispatchEvent(event);
}

void Engine::onKey(const Ref<platform::events::Event>& event) {
  if (!started_) return;
  auto* native = dynamic_cast<platform::events::KeyboardEvent*>(event.get());
  if (!native) return;
  auto keyEvent = runtime::make<events::KeyboardEvent>(
      native->type(), native->charCode(), native->keyCode(), native->keyLocation(),
      native->ctrlKey(), native->altKey(), native->shiftKey());
  makeCurrent();
  // Broadcast rather than dispatched, so objects below the stage hear the key as well.
  stage_->broadcastEvent(*keyEvent);
  // Hands a listener's veto back to the platform, which then skips its own reaction to the key.
  if (keyEvent->isDefaultPrevented()) native->preventDefault();
}

std::vector<std::string> Engine::touchEventTypes() {
  using platform::events::MouseEvent;
  using platform::events::TouchEvent;
  std::vector<std::string> types;
  // Multitouch with a cursor yields all six types, multitouch without one the three touch types,
  // and no multitouch the three mouse types.
  if (multitouchEnabled())
    types.insert(types.end(),
                 {TouchEvent::TOUCH_BEGIN, TouchEvent::TOUCH_MOVE, TouchEvent::TOUCH_END});
  if (!multitouchEnabled() || platform::input::Mouse::supportsCursor())
    types.insert(types.end(),
                 {MouseEvent::MOUSE_DOWN, MouseEvent::MOUSE_MOVE, MouseEvent::MOUSE_UP});
  return types;
}

void Engine::onTouch(const Ref<platform::events::Event>& event) {
  using platform::events::MouseEvent;
  using platform::events::TouchEvent;
  if (!started_) return;
  // Mouse events carry none of these and go through as touch 0 with full pressure and size 1.
  double pressure = 1.0, width = 1.0, height = 1.0;
  int touchID = 0;
  auto* pointer = dynamic_cast<platform::events::PointerEvent*>(event.get());
  if (!pointer) return;
  const std::string& type = event->type();
  if (auto* touch = dynamic_cast<TouchEvent*>(pointer)) {
    // With a cursor the primary touch point arrives as mouse events as well.
    if (platform::input::Mouse::supportsCursor() && touch->isPrimaryTouchPoint()) return;
    touchID = touch->touchPointID();
    pressure = touch->pressure();
    width = touch->sizeX();
    height = touch->sizeY();
  } else if (type == MouseEvent::MOUSE_DOWN) {
    leftMouseDown_ = true;
  } else if (type == MouseEvent::MOUSE_UP) {
    leftMouseDown_ = false;
  }
  const char* phase = phaseOf(type, leftMouseDown_);
  if (!phase) return;
  const Rectangle& v = *viewPort_;
  // Converts native pixels to stage points: with a view port at x = 100, 1024 wide, over a stage
  // 512 wide, a pointer at 612 gives 512 * 512 / 1024 = 256.
  const double x = stage_->stageWidth() * (pointer->stageX() - v.x) / v.width;
  const double y = stage_->stageHeight() * (pointer->stageY() - v.y) / v.height;
  // Merely queued here; the processor works the queue off in `advanceTime`.
  touchProcessor_->enqueue(touchID, phase, x, y, pressure, width, height);
  // The mouse hovers on where it was released.
  if (type == MouseEvent::MOUSE_UP)
    touchProcessor_->enqueue(touchID, events::TouchPhase::HOVER, x, y);
}

void Engine::onMouseLeave(const Value&) {
  touchProcessor_->enqueueMouseLeftStage();
}

void Engine::setTouchProcessor(const Ref<TouchProcessor>& value) {
  if (!value) runtime::throwNullReference();
  // Setting the same processor again must not reach the disposal below, which would leave a
  // disposed one in use.
  if (value == touchProcessor_) return;
  touchProcessor_->dispose();
  touchProcessor_ = value;
}

void Engine::setSimulateMultitouch(bool value) {
  simulateMultitouch_ = value;
  if (context_) touchProcessor_->setSimulateMultitouch(value);
}

// Null if the layer has no entry; the constructor makes one for each engine's layer.
runtime::Dictionary* Engine::contextData() const {
  auto& data = contextDataByLayer();
  auto it = data.find(stage3D_.get());
  return it == data.end() ? nullptr : it->second.get();
}

// The registry itself, not a copy, so what callers set or remove in it takes effect.
Ref<runtime::Dictionary> Engine::programs() const {
  return contextData()->get(PROGRAM_DATA_NAME).asRef<runtime::Dictionary>();
}

Ref<platform::gpu::Program3D> Engine::registerProgram(const std::string& name,
                                                      const runtime::ByteArray& vertexShader,
                                                      const runtime::ByteArray& fragmentShader) {
  // A program already registered under this name is disposed first, so its GPU memory is not left
  // behind.
  deleteProgram(name);
  if (!context_) runtime::throwNullReference();
  Ref<platform::gpu::Program3D> program = context_->createProgram();
  program->upload(vertexShader, fragmentShader);
  programs()->set(name, program);
  return program;
}

Ref<platform::gpu::Program3D> Engine::registerProgramFromSource(const std::string& name,
                                                                const std::string& vertexShader,
                                                                const std::string& fragmentShader) {
  deleteProgram(name);
  Ref<platform::gpu::Program3D> program = RenderSupport::assembleAgal(vertexShader, fragmentShader);
  programs()->set(name, program);
  return program;
}

// Needs no context, as nothing is assembled until `getProgram` asks for the name.
void Engine::registerProgramSource(const std::string& name, const std::string& vertexShader,
                                   const std::string& fragmentShader) {
  deleteProgram(name);
  programs()->set(name, runtime::make<ProgramSource>(vertexShader, fragmentShader));
}

void Engine::deleteProgram(const std::string& name) {
  Ref<runtime::Dictionary> registry = programs();
  const Value entry = registry->get(name);
  // An uploaded program has GPU memory to release, a source text does not. Unknown names are
  // ignored.
  if (auto* program = entry.as<platform::gpu::Program3D>()) {
    program->dispose();
    registry->remove(name);
  } else if (entry.as<ProgramSource>()) {
    registry->remove(name);
  }
}

Ref<platform::gpu::Program3D> Engine::getProgram(const std::string& name) const {
  Ref<runtime::Dictionary> registry = programs();
  const Value entry = registry->get(name);
  if (auto* source = entry.as<ProgramSource>()) {
    Ref<platform::gpu::Program3D> program =
        RenderSupport::assembleAgal(source->vertex, source->fragment);
    // The program takes the place of its source, so later calls return it without assembling
    // again. The method is const, yet it changes the registry.
    registry->set(name, program);
    return program;
  }
  return entry.asRef<platform::gpu::Program3D>();
}

bool Engine::hasProgram(const std::string& name) const {
  // True for a source that has not been assembled yet, too.
  return programs()->has(name);
}

void Engine::setEnableErrorChecking(bool value) {
  enableErrorChecking_ = value;
  // The stored value also reaches contexts created later, through `initializeGraphicsAPI`.
  if (context_) context_->setEnableErrorChecking(value);
}

void Engine::setAntiAliasing(int value) {
  if (value == antiAliasing_) return;
  antiAliasing_ = value;
  // The level takes effect through a new back buffer, hence the forced update. Without a valid
  // context the stored value waits for the next initialization.
  if (contextValid()) updateViewPort(true);
}

// Stage points to pixels, from the full width of the view port and not its clipped part.
double Engine::contentScaleFactor() const {
  return viewPort_->width / stage_->stageWidth();
}

// 0 until `updateViewPort` has run for the first time.
int Engine::backBufferWidth() const {
  return clippedViewPort_ ? Value(clippedViewPort_->width).toInt32() : 0;
}

int Engine::backBufferHeight() const {
  return clippedViewPort_ ? Value(clippedViewPort_->height).toInt32() : 0;
}

}  // namespace engine::core
