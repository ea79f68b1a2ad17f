/*
 * Brings up the services the scenes share and moves the program from one scene to the next.
 * Start-up waits on two independent loads, the menu's assets and the skeleton package; whichever
 * ends last lets `loadStages` go on to the stage list, whose completion shows the title. A scene
 * request runs through `showScene` and `chooseScene`, in some cases behind a cover, to
 * `initNewScene`, which swaps the scenes. `switching_` stays set while a cover is up, and requests
 * made then are dropped. The shared objects live in one static `State`, so they outlast a single
 * game.
 */
#include "clinic/shell/Game.h"

#include <utility>

#include "bones/animation/WorldClock.h"
#include "clinic/scene/ChildScene.h"
#include "clinic/shell/AssetsOrganizer.h"
#include "clinic/shell/FristScene.h"
#include "clinic/shell/HomeScene.h"
#include "clinic/shell/StartFailure.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "log/Log.h"
#include "platform/events/IOErrorEvent.h"
#include "platform/net/URLLoaderDataFormat.h"
#include "runtime/core/Conversions.h"
#include "runtime/core/Error.h"
#include "runtime/core/Trace.h"
#include "runtime/core/WeakMethod.h"
#include "runtime/formats/ByteArray.h"
#include "tools/utils/SoundManager.h"
#include "tween/BasicTween.h"

namespace clinic::shell {

using engine::display::Image;
using engine::display::Sprite;
using platform::geom::Rectangle;
using runtime::Array;
using runtime::Ref;
using runtime::vars;
using tools::utils::SoundManager;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(Game, "clinic.shell::Game", c.base<Sprite>().factory<>())

namespace {

// The patient scene takes its case index: a one-number list gives that number, else 0.
int caseIndex(Array* params) {
  if (!params || params->length() != 1 || !params->get(0).isNumber()) return 0;
  return runtime::toInt32(params->get(0).toNumber());
}

// The skeleton package: armatures, their atlas and its picture in one file.
constexpr const char* kLibrary = "assets/swf/exp.png";

template <class S>
Game::SceneFactory sceneOf() {
  return [](Array* params) -> Ref<Sprite> { return runtime::make<S>(Ref<Array>(params)); };
}

}  // namespace

Game::State& Game::state() {
  static State s;
  return s;
}

Game::Game() {
  State& s = state();
  s.instace = this;
  // The sizes are filled only when absent, so a second game keeps the earlier values until its own
  // `start`. The centre (192, 256) is half of the 384 × 512 layout.
  if (!s.gameSize) s.gameSize = runtime::make<Rectangle>();
  if (!s.screenSize) s.screenSize = runtime::make<Rectangle>();
  if (!s.center) s.center = runtime::make<platform::geom::Point>(192, 256);
}

Game::~Game() {
  // Cleared only if it still points here: a newer game may have registered itself before this one
  // is destroyed.
  if (state().instace == this) state().instace = nullptr;
}

void Game::start(int scale, const Ref<runtime::Function>& onComplete) {
  State& s = state();
  onComplete_ = onComplete;
  s.gyroscope = runtime::make<GyroscopeManager>();
  s.sAssets = runtime::make<engine::assets::AssetManager>(scale, false);
  AssetsOrganizer::setup(s.sAssets, scale);
  s.sAssets->setVerbose(false);
  // If this set is ready first, `onAssetsLoaded` merely sets its flag, because `loadStages` also
  // waits for the factory's textures. So the factory may be created further down.
  AssetsOrganizer::load("menu", runtime::fn([this] { onAssetsLoaded(); }));
  s.gameSize = runtime::make<Rectangle>(0, 0, 384, 512);
  // Reads `gameSize`, so the real layout size must be in place first.
  measureScreen();
  SoundManager::init(s.sAssets);
  s.factory = runtime::make<bones::factorys::EngineFactory>();
  s.factory->scaleForTexture = 0.5;
  // Listeners bound weakly: the factory is class-wide and outlives this game, and the loader is
  // ours and would hold us in a cycle.
  s.factory->addEventListener(platform::events::Event::COMPLETE,
                              runtime::weakMethod(this, &Game::textureCompleteHandler));
  s.factory->addEventListener(platform::events::IOErrorEvent::IO_ERROR,
                              runtime::weakMethod(this, &Game::libraryFailed));
  libraryLoader_ = runtime::make<platform::net::URLLoader>();
  libraryLoader_->setDataFormat(platform::net::URLLoaderDataFormat::BINARY);
  libraryLoader_->addEventListener(platform::events::Event::COMPLETE,
                                   runtime::weakMethod(this, &Game::onLibraryLoad_Complete));
  libraryLoader_->addEventListener(platform::events::IOErrorEvent::IO_ERROR,
                                   runtime::weakMethod(this, &Game::startFailed));
  libraryLoader_->load(runtime::make<platform::net::URLRequest>(kLibrary));
  addEventListener(engine::events::Event::ENTER_FRAME, runtime::method(this, &Game::onEnterFrame));
}

void Game::measureScreen() {
  State& s = state();
  auto* engineStage = stage();
  const double w = engineStage ? engineStage->stageWidth() : 320;
  const double h = engineStage ? engineStage->stageHeight() : 480;
  // Half the difference on each axis centres the visible part in the layout. A 320 × 480 stage
  // gives (32, 16, 320, 480); a stage 400 wide gives x = -8, as it shows 8 units beyond each side.
  s.screenSize =
      runtime::make<Rectangle>((s.gameSize->width - w) / 2, (s.gameSize->height - h) / 2, w, h);
  runtime::trace("screenSize", s.screenSize->toString());
}

void Game::fitScreen() {
  measureScreen();
  if (fade_) centreOnStage(*fade_);
  if (stImage_) centreOnStage(*stImage_);
  if (currentScene_) {
    centreOnStage(*currentScene_);
    currentScene_->dispatchEventWith(engine::events::Event::RESIZE);
  }
}

void Game::centreOnStage(engine::display::DisplayObject& object) {
  // This positions the pivot, so the caller must have put the pivot at the object's middle.
  // Requires the game to be on a stage.
  object.setX(stage()->stageWidth() / 2.0);
  object.setY(stage()->stageHeight() / 2.0);
}

void Game::newScene(const std::string& name, const Ref<Array>& params) {
  if (Game* game = instace()) game->showScene(name, params);
}

// Success goes on through the factory's COMPLETE event to `textureCompleteHandler`. Taking the
// loader out of its field leaves `dispose` nothing to close, while the local reference keeps the
// data alive during parsing.
void Game::onLibraryLoad_Complete(platform::events::Event*) {
  // The package's bytes are not needed once the factory has them unpacked.
  const Ref<platform::net::URLLoader> loader = std::exchange(libraryLoader_, nullptr);
  try {
    state().factory->parseData(loader->data().asRef<runtime::ByteArray>());
  } catch (const runtime::Exception& e) {
    // A package that does not unpack would leave the launch movie on for good.
    StartFailure::reportDamaged(kLibrary, runtime::describeException(e));
  }
}

void Game::libraryFailed(platform::events::Event* e) {
  StartFailure::reportDamaged(kLibrary, *e);
}

void Game::textureCompleteHandler(platform::events::Event*) {
  runtime::trace("textureCompleteHandler");
  textures_complete_ = true;
  loadStages();
}

void Game::onAssetsLoaded() {
  assets_loaded_ = true;
  loadStages();
}

void Game::loadStages() {
  if (!assets_loaded_ || !textures_complete_) return;
  State& s = state();
  s.stagesProxy = runtime::make<StagesProxy>();
  s.stagesProxy->onComplete->addOnce(runtime::fn([this] { startGame(); }));
  // The stage list is class-wide too: the next game's start replaces it.
  s.stagesProxy->onError->addOnce(runtime::weakMethod(this, &Game::startFailed));
  s.stagesProxy->load();
}

void Game::startGame() {
  if (onComplete_) (*onComplete_)();
  showScene("first");
}

void Game::startFailed(platform::events::Event* e) {
  StartFailure::report(Ref<platform::events::Event>(e));
}

Game::Transition Game::chooseScene(const std::string& name, const std::string& previous,
                                   const Ref<Array>& params) {
  if (name == "menu") {
    nextSceneClass_ = sceneOf<HomeScene>();
    if (previous == "first") {
      nextSceneParams_ = runtime::make<Array>(std::initializer_list<runtime::Value>{true});
      return Transition::Fader;
    }
    // The old parameters are read before being replaced. After a case opened with {2} they are
    // non-null, giving {false}, and the menu opens on `papke`; after one opened without parameters
    // it gets {true} and opens on the characters. The `params` argument plays no part here.
    const bool fromTitle = nextSceneParams_ == nullptr;
    nextSceneParams_ = runtime::make<Array>(std::initializer_list<runtime::Value>{fromTitle});
    return previous.empty() ? Transition::Immediate : Transition::Loader;
  }
  if (name == "child") {
    nextSceneClass_ = [](Array* p) -> Ref<Sprite> {
      return runtime::make<scene::ChildScene>(caseIndex(p));
    };
    nextSceneParams_ = params;
    return Transition::Loader;
  }
  if (name == "first") {
    nextSceneClass_ = sceneOf<FristScene>();
    nextSceneParams_ = runtime::make<Array>(std::initializer_list<runtime::Value>{true});
    return previous == "menu" ? Transition::Fader : Transition::Immediate;
  }
  // An unknown name leaves the factory and parameters as they were, and `showScene` then changes
  // no scene.
  return Transition::None;
}

void Game::showScene(const std::string& name, const Ref<Array>& params) {
  // A second request during a switch would leave the first one's loading screen behind.
  if (switching_) {
    runtime::trace("showScene ignored while switching:", name);
    return;
  }
  // The transition depends on both the old and the new name; `getAssets` and the music lookup read
  // the stored one later.
  const std::string previous = std::exchange(nextScene_, name);
  switch (chooseScene(name, previous, params)) {
    case Transition::Fader:
      switching_ = true;
      showFader();
      break;
    case Transition::Loader:
      switching_ = true;
      showLoder();
      break;
    case Transition::Immediate:
      initNewScene();
      break;
    case Transition::None:
      break;
  }
}

void Game::showFader() {
  fade_ = runtime::make<Image>(assets()->getTexture("background_first"));
  addChild(fade_.get());
  // The pivot is in unscaled units, so it is taken before the 1.08 scale enlarges `width()`.
  fade_->setPivotX(fade_->width() / 2);
  fade_->setPivotY(fade_->height() / 2);
  centreOnStage(*fade_);
  fade_->setAlpha(0);
  fade_->setScaleX(1.08);
  fade_->setScaleY(1.08);
  fadeTimeline_ = runtime::make<tween::TweenTimeline>();
  // The swap happens 0.2 s in, when the picture is opaque; the next tween uncovers the new scene
  // over 0.3 s. This path does not go through `getAssets`, so the new scene's textures must
  // already be loaded.
  fadeTimeline_->append(BasicTween::to(
      fade_, 0.2, vars({{"alpha", 1}, {"onComplete", runtime::fn([this] { initNewScene(); })}})));
  fadeTimeline_->append(BasicTween::to(
      fade_, 0.3,
      vars({{"alpha", 0}, {"onComplete", runtime::fn([this] { onFadeOutComplete(); })}})));
}

void Game::onFadeOutComplete() {
  if (fade_) {
    fade_->removeFromParent(true);
    fade_ = nullptr;
  }
  fadeTimeline_ = nullptr;
  finishSwitch();
}

void Game::showLoder() {
  stImage_ = runtime::make<Preloader>();
  stImage_->setPivotX(stImage_->width() / 2);
  stImage_->setPivotY(stImage_->height() / 2);
  stImage_->setScaleX(0.54);
  stImage_->setScaleY(0.54);
  centreOnStage(*stImage_);
  addChild(stImage_.get());
  stImage_->setAlpha(0);
  stImage_->setVisible(true);
  // Loading begins only once the cover is opaque, so hiding the old scene in `getAssets` is not
  // seen.
  BasicTween::to(stImage_, 0.2,
                 vars({{"alpha", 1}, {"onComplete", runtime::fn([this] { getAssets(); })}}));
  stImage_->start();
}

void Game::getAssets() {
  // The scene under the loading screen may lose its textures to the next set: it is not drawn.
  if (currentScene_) currentScene_->setVisible(false);
  // A case whose pictures cannot be used can still be left: back to the menu.
  AssetsOrganizer::load(
      nextScene_, runtime::fn([this] { initNewScene(); }),
      nextScene_ == "child" ? runtime::weakMethod(this, &Game::backToMenu) : nullptr);
}

void Game::backToMenu() {
  if (!switching_ || nextScene_ != "child") return;
  // The exchange hands over "child" as the previous scene and stores "menu" for `getAssets`. The
  // returned transition is not needed, as the loading screen is already up. For the menu's set
  // `getAssets` passes no failure handler, so this cannot loop.
  chooseScene("menu", std::exchange(nextScene_, "menu"), nullptr);
  getAssets();
}

void Game::initNewScene() {
  if (currentScene_) {
    currentScene_->removeFromParent(true);
    currentScene_ = nullptr;
  }
  currentScene_ = nextSceneClass_(nextSceneParams_.get());
  // The pivot is the layout's middle, (192, 256), not half the scene's own width, which would
  // shift with pictures that reach past the layout.
  currentScene_->setPivotX(gameSize()->width / 2);
  currentScene_->setPivotY(gameSize()->height / 2);
  centreOnStage(*currentScene_);
  addChild(currentScene_.get());
  if (stImage_) {
    // Added again, the cover moves in front of the scene just added.
    addChild(stImage_.get());
    hideLoder();
  }
  if (fade_) addChild(fade_.get());
  // With a cover up, the switch ends later, in `completeHide` or `onFadeOutComplete`.
  if (!stImage_ && !fade_) finishSwitch();
}

void Game::hideLoder() {
  BasicTween::to(stImage_, 0.2,
                 vars({{"alpha", 0}, {"onComplete", runtime::fn([this] { completeHide(); })}}));
  stImage_->stop();
}

void Game::completeHide() {
  if (stImage_) {
    stImage_->setVisible(false);
    stImage_->removeFromParent(true);
    stImage_ = nullptr;
  }
  finishSwitch();
}

void Game::finishSwitch() {
  switching_ = false;
}

void Game::onEnterFrame(engine::events::Event*) {
  bones::animation::WorldClock::clock()->advanceTime(-1);
}

namespace {

struct Music {
  const char* scene;
  const char* sound;
  const char* group;
};
constexpr Music kMusic[] = {
    {"menu", "Doctor_muzikike", "muzic"},
    {"first", "Doctor_muzikike", "muzic"},
    {"child", "P_fonas", "sound"},
};

}  // namespace

void Game::resumeMuzic() {
  logs::Log::print("resumeMuzic::", nextScene_);
  // During a switch `nextScene_` already names the target, so its loop is the one started.
  showSceneWithoutSound();
}

void Game::showSceneWithoutSound() {
  for (const Music& m : kMusic) {
    if (nextScene_ == m.scene) SoundManager::startLoop(m.sound, 1, m.group);
  }
}

void Game::dispose() {
  // Cleared first, so `newScene` calls made during the teardown find no game. Removing the
  // listeners releases the strong ENTER_FRAME binding, and killing the timeline stops callbacks
  // that captured a bare `this`. The shared services stay in `State`.
  if (state().instace == this) state().instace = nullptr;
  if (libraryLoader_) libraryLoader_->close();
  removeEventListeners();
  if (fadeTimeline_) fadeTimeline_->kill();
  Sprite::dispose();
}

}  // namespace clinic::shell
