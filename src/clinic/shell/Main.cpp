/*
 * Takes the app from launch to a running game on the native stage. The constructor shows the
 * launch movie and starts loading the setup; init follows once the setup has loaded or failed and
 * this object is on the stage. When the engine reports its root, the game and then the engine are
 * started, and the launch movie goes once the title can be drawn. Deactivation stops the engine,
 * quits or shows a pause overlay, as the setup's "target" says, and onResume is the way back from
 * a stop.
 */
#include "clinic/shell/Main.h"

#include <algorithm>
#include <memory>

#include "clinic/shell/Constants.h"
#include "clinic/shell/Framing.h"
#include "clinic/shell/FristScene.h"
#include "clinic/shell/LaunchArt.h"
#include "components/SetupProxy.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Stage.h"
#include "engine/events/ResizeEvent.h"
#include "gestures/core/GestureKit.h"
#include "gestures/extensions/engine/EngineDisplayListAdapter.h"
#include "gestures/extensions/engine/EngineTouchHitTester.h"
#include "log/Log.h"
#include "platform/app/Application.h"
#include "platform/app/Capabilities.h"
#include "platform/display/Stage.h"
#include "platform/events/ErrorEvent.h"
#include "platform/input/Multitouch.h"
#include "platform/media/SoundMixer.h"
#include "runtime/core/Error.h"
#include "runtime/core/Trace.h"
#include "runtime/core/WeakMethod.h"
#include "tools/utils/ScreenUtil.h"
#include "tools/utils/SoundManager.h"

namespace clinic::shell {

using components::SetupProxy;
using engine::core::Engine;
using platform::app::Application;
using runtime::Ref;
using tools::utils::SoundManager;

RUNTIME_DEFINE_CLASS(Main, "clinic.shell::Main", c.base<platform::display::Sprite>())

namespace {

platform::display::Stage& nativeStage() {
  return platform::display::Stage::instance();
}

}  // namespace

Main::Main(const Ref<platform::gpu::Stage3D>& stage3D) : stage3D_(stage3D) {
  // Kept in a field because dispose must hand the same function object to removeEventListener.
  errorListener_ = runtime::weakMethod(this, &Main::handleGlobalErrors);
  Application::instance().uncaughtErrorEvents().addEventListener(
      platform::events::UncaughtErrorEvent::UNCAUGHT_ERROR, errorListener_);
  nativeStage().setScaleMode("noScale");
  nativeStage().setAlign("TL");
  addEventListener(platform::events::Event::ADDED_TO_STAGE, runtime::method(this, &Main::onAdded));
  platform::media::SoundMixer::setAudioPlaybackMode("ambient");
  platform::input::Multitouch::setInputMode("none");
  prelaoder_ = runtime::make<PreloaderMc>();
  addChild(prelaoder_);
  fitLaunchMovie();
  // Both outcomes lead to tryInit: a setup that fails to load delays the start but does not
  // prevent it.
  SetupProxy::init("setup.xml", runtime::fn([this] { onSetupComplete(); }),
                   runtime::method(this, &Main::errorAction));
  SetupProxy::setAlternativeXml("test/setup.xml");
  Services::current().setAppVersion(getAppVersion());
}

// Unhooks this object from the application and the gesture registry before dropping the engine and
// the game, so that no application event reaches a run without an engine. Members that init or
// onRootCreated would have set may still be null here, hence the checks.
void Main::dispose() {
  Application::instance().uncaughtErrorEvents().removeEventListener(
      platform::events::UncaughtErrorEvent::UNCAUGHT_ERROR, errorListener_);
  for (const auto& [type, listener] : appListeners_) {
    Application::instance().removeEventListener(type, listener);
  }
  appListeners_.clear();
  pause_ = nullptr;  // it holds its resume callback, bound to this
  removeAllEventListeners();
  // The gestures' registry is class-wide: it would keep this run's engine for good.
  if (hitTester_) gestures::core::GestureKit::removeTouchHitTester(hitTester_);
  hitTester_ = nullptr;
  if (mEngine_) mEngine_->dispose();
  mEngine_ = nullptr;
  game_ = nullptr;
  // The temporary reference keeps this object alive while its parent lets go of it.
  if (parent()) parent()->removeChild(Ref<Main>(this));
}

void Main::fitLaunchMovie() {
  const double w = LaunchArt::kWidth, h = LaunchArt::kHeight;
  const double W = nativeStage().fullScreenWidth(), H = nativeStage().fullScreenHeight();
  // The larger of the two ratios wins, so the movie covers the whole screen and the excess is cut
  // equally on both sides. On 768 × 1024, 0.667 is below 0.75, so the scale is 768 / 640 = 1.2,
  // the height becomes 1152 and y is -64.
  const double scale = w / h >= W / H ? H / h : W / w;
  prelaoder_->setScaleX(scale);
  prelaoder_->setScaleY(scale);
  prelaoder_->setX((W - w * scale) / 2);
  prelaoder_->setY((H - h * scale) / 2);
}

std::string Main::getAppVersion() const {
  return Application::instance().applicationVersion();
}

void Main::onSetupComplete() {
  xmlloaded_ = true;
  tryInit();
}

// Marks the setup as finished although it failed; getString results may then be empty, and
// startWebContent and onDeactivate handle that.
void Main::errorAction(platform::events::Event*) {
  xmlloaded_ = true;
  tryInit();
}

void Main::onAdded(platform::events::Event*) {
  addedToStage_ = true;
  tryInit();
}

// The setup callbacks and ADDED_TO_STAGE may come in either order; whichever completes the pair
// starts init.
void Main::tryInit() {
  if (xmlloaded_ && addedToStage_) init();
}

// Needs the setup step finished, because the services are configured from its strings. It creates
// the engine but does not start it: onRootCreated does that when the root exists.
void Main::init() {
  Services& services = Services::current();
  services.createRateBox(SetupProxy::getString("app_id"), SetupProxy::getString("rate_title"),
                         SetupProxy::getString("rate_message"));
  logs::Log::init(nativeStage(), runtime::make<platform::geom::Rectangle>(40, 0, 600, 500), 10);
  logs::Log::setVisible(false);
  startWebContent();
  services.initPush(SetupProxy::getString("device"), SetupProxy::getString("parse_appid"),
                    SetupProxy::getString("parse_restapikey"));
  const bool isIOS = platform::app::Capabilities::manufacturer().find("iOS") != std::string::npos;
  Engine::setMultitouchEnabled(true);
  Engine::setHandleLostContext(!isIOS);
  auto viewPort =
      Framing::viewPort(nativeStage().fullScreenWidth(), nativeStage().fullScreenHeight());
  const int W = static_cast<int>(viewPort->width), H = static_cast<int>(viewPort->height);
  // The larger ratio to the 320 × 480 base: a 768 × 1024 view port gives max(2.4, 2.13) = 2.4. The
  // decimal divisors keep the fraction that integer division would drop.
  Game::vieoportScale = std::max(W / 320.0, H / 480.0);
  runtime::trace("SCALE:", W, W >= 800 ? 2 : 1);
  Constants::scaleFactor = 1;
  mEngine_ =
      runtime::make<Engine>(&Game::staticClassInfo(),
                            Ref<platform::app::NativeStage>(&Application::instance().nativeStage()),
                            viewPort, stage3D_, "auto", "baselineConstrained");
  mEngine_->stage()->setStageWidth(STAGE_WIDTH);
  mEngine_->stage()->setStageHeight(STAGE_HEIGHT);
  mEngine_->setSimulateMultitouch(false);
  mEngine_->setEnableErrorChecking(false);
  mEngine_->addEventListener(engine::events::Event::ROOT_CREATED,
                             runtime::weakMethod(this, &Main::onRootCreated));
  // Registered only now that the engine exists, since both handlers use Engine::current()
  // unchecked. The list keeps the function objects for dispose.
  appListeners_ = {{"activate", runtime::method(this, &Main::onActivate)},
                   {"deactivate", runtime::method(this, &Main::onDeactivate)}};
  for (const auto& [type, listener] : appListeners_) {
    Application::instance().addEventListener(type, listener);
  }
}

void Main::startWebContent() {
  auto url = SetupProxy::getString("minibanner");
  if (!url || url->empty()) {
    // Without a setup or its content address the game still starts, without the banner.
    runtime::trace("No web content address in the setup: starting without it");
    return;
  }
  Services::current().initWebContent(url);
}

// The stage scale is set before the game starts, and the game is started before the engine. If the
// root is not a Game, game_ stays null and the later uses of it are skipped.
void Main::onRootCreated(engine::events::Event*) {
  fitStage();
  mEngine_->stage()->addEventListener(engine::events::ResizeEvent::RESIZE,
                                      runtime::weakMethod(this, &Main::onResize));
  game_ = Ref<Game>(dynamic_cast<Game*>(mEngine_->root()));
  gestures::core::GestureKit::addDisplayListAdapter(
      &engine::display::DisplayObject::staticClassInfo(),
      runtime::make<gestures::extensions::engine::EngineDisplayListAdapter>());
  hitTester_ = runtime::make<gestures::extensions::engine::EngineTouchHitTester>(mEngine_);
  gestures::core::GestureKit::addTouchHitTester(hitTester_, -1);
  if (game_) game_->start(1, runtime::fn([this] { onComplete(); }));
  mEngine_->start();
  Services::current().updateWebContent();
}

void Main::fitStage() {
  const auto& viewPort = *mEngine_->viewPort();
  Constants::stageScale = tools::utils::ScreenUtil::zoomStretch(STAGE_WIDTH, STAGE_HEIGHT,
                                                                static_cast<int>(viewPort.width),
                                                                static_cast<int>(viewPort.height));
}

// A resized window is framed as at start: its shape, kept within 2:3 to 3:4, is the stage's,
// and the game moves what sits at the screen's edges.
void Main::onResize(engine::events::ResizeEvent* e) {
  // The view port must be set first, because fitStage reads it back from the engine.
  mEngine_->setViewPort(Framing::viewPort(e->width(), e->height()));
  fitStage();
  if (game_) game_->fitScreen();
}

void Main::handleGlobalErrors(platform::events::UncaughtErrorEvent* e) {
  // The thrown value can be of any type: an Error is logged with its id and stack trace, an
  // ErrorEvent with its text, and anything else as the event's own description.
  const runtime::Value& error = e->error();
  if (auto* err = error.as<runtime::Error>()) {
    Services::current().logError(std::to_string(err->errorID()), err->getStackTrace());
  } else if (auto* event = error.as<platform::events::ErrorEvent>()) {
    Services::current().logError("ErrorEvent", event->text());
  } else {
    Services::current().logError("UncaughtError", e->toString());
  }
}

void Main::onComplete() {
  // The engine drew this frame's picture before the title was made: the launch movie stays over
  // it until the engine's next frame has drawn the title, or that frame would be empty.
  auto hook = std::make_shared<uint32_t>(0);
  // The hook runs once: it removes itself first, using an id that is known only after addPhaseHook
  // returns and so is passed through the shared cell. The captured reference keeps this object
  // alive until then.
  Ref<Main> self(this);
  *hook = Application::instance().addPhaseHook(platform::app::Phase::EnterFrame, [self, hook] {
    Application::instance().removePhaseHook(*hook);
    if (self->prelaoder_) self->removeChild(self->prelaoder_);
    self->prelaoder_ = nullptr;
  });
}

void Main::onDeactivate(platform::events::Event*) {
  Services::current().endSession();
  // An absent target equals neither store name, so it takes the last branch and only stops the
  // engine. Without a loaded setup the app quits before the target is looked at.
  auto target = SetupProxy::getString("target");
  logs::Log::print("------", target.value_or("null"));
  if (!SetupProxy::loaded()) {
    Application::instance().exit(0);
  } else if (target == "google") {
    Engine::current()->stop(true);
    Application::instance().exit(0);
  } else if (target == "amazon") {
    pauseWithOverlay();
  } else {
    Engine::current()->stop(true);
  }
}

void Main::pauseWithOverlay() {
  // The overlay is created on the first pause and reused on later ones.
  if (!pause_) pause_ = Services::current().createPause(runtime::method(this, &Main::onResume));
  Engine::current()->stop(false);
  if (pause_) {
    nativeStage().addChild(pause_);
    Services::current().center(pause_);
  }
  paused_ = true;
  SoundManager::setMute(true);
  // Nothing grown-up may stay open under the overlay: play resumes from it alone.
  for (const Services::Object& view :
       {FristScene::_forParentsScene(), FristScene::_moreAppsScene(), FristScene::_kidlock()}) {
    if (view && view->parent()) view->parent()->removeChild(view);
  }
  FristScene::clicked = false;
}

void Main::onActivate(platform::events::Event*) {
  // After a pause with the overlay, coming to the front does not resume play; the overlay's
  // callback calls onResume instead.
  if (paused_) return;
  onResume();
  if (game_) game_->resumeMuzic();
}

// Serves both the overlay's callback and a plain return to the front, so the overlay may be absent
// or already detached. The session started here matches the one ended in onDeactivate.
void Main::onResume() {
  if (pause_ && pause_->parent()) pause_->parent()->removeChild(pause_);
  Services::current().startSession(SetupProxy::getString("flurry_id"));
  FristScene::clicked = false;
  Engine::current()->start();
  SoundManager::setMute(false);
}

}  // namespace clinic::shell
