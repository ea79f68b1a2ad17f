#pragma once

#include <functional>
#include <string>

#include "bones/factorys/EngineFactory.h"
#include "clinic/shell/GyroscopeManager.h"
#include "clinic/shell/Preloader.h"
#include "clinic/shell/StagesProxy.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/net/URLLoader.h"
#include "runtime/core/Array.h"
#include "tween/TweenTimeline.h"

namespace clinic::shell {

// The engine's root: owns the shared services (asset manager, skeleton factory, stage list,
// device motion), drives the skeleton clock, and switches scenes behind the fader or the
// loading screen. Every scene change goes through `newScene`.
class Game : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  using SceneFactory = std::function<runtime::Ref<engine::display::Sprite>(runtime::Array*)>;

  Game();
  ~Game() override;

  // Creates the shared services and starts the first loads; `onComplete` runs once, when the
  // first scene is about to show.
  void start(int scale, const runtime::Ref<runtime::Function>& onComplete);
  static void newScene(const std::string& name,
                       const runtime::Ref<runtime::Array>& params = nullptr);
  // Requests while a switch runs are ignored: the running one finishes first.
  void showScene(const std::string& name, const runtime::Ref<runtime::Array>& params = nullptr);
  // The engine stage took the window's new shape: the screen's part of the layout is measured
  // again, the scene and the switch's cover are centred on the stage and the scene hears
  // "resize" to move what sits at the screen's edges.
  void fitScreen();
  void resumeMuzic();
  void showSceneWithoutSound();
  void dispose() override;

  // Class-wide state.
  static const runtime::Ref<engine::assets::AssetManager>& assets() { return state().sAssets; }
  static const runtime::Ref<StagesProxy>& stagesProxy() { return state().stagesProxy; }
  static const runtime::Ref<platform::geom::Rectangle>& gameSize() { return state().gameSize; }
  static const runtime::Ref<platform::geom::Rectangle>& screenSize() { return state().screenSize; }
  static const runtime::Ref<platform::geom::Point>& center() { return state().center; }
  static const runtime::Ref<bones::factorys::EngineFactory>& factory() { return state().factory; }
  static Game* instace() { return state().instace; }
  static const runtime::Ref<GyroscopeManager>& gyroscope() { return state().gyroscope; }
  static inline double vieoportScale = 1;

  const std::string& nextScene() const { return nextScene_; }
  engine::display::Sprite* currentScene() const { return currentScene_.get(); }
  engine::display::Image* fade() const { return fade_.get(); }
  Preloader* stImage() const { return stImage_.get(); }
  bool switching() const { return switching_; }

 private:
  struct State {
    runtime::Ref<engine::assets::AssetManager> sAssets;
    runtime::Ref<StagesProxy> stagesProxy;
    runtime::Ref<platform::geom::Rectangle> gameSize;
    runtime::Ref<platform::geom::Rectangle> screenSize;
    runtime::Ref<platform::geom::Point> center;
    runtime::Ref<bones::factorys::EngineFactory> factory;
    Game* instace = nullptr;
    runtime::Ref<GyroscopeManager> gyroscope;
  };
  static State& state();

  // `screenSize`: the part of the 384 × 512 layout the engine stage shows.
  void measureScreen();
  void centreOnStage(engine::display::DisplayObject& object);
  void onAssetsLoaded();
  void onLibraryLoad_Complete(platform::events::Event* e);
  void textureCompleteHandler(platform::events::Event* e);
  // The skeleton package does not unpack or its picture does not decode.
  void libraryFailed(platform::events::Event* e);
  void loadStages();
  void startGame();
  // A file start-up cannot do without failed: reported as uncaught and shown on screen.
  void startFailed(platform::events::Event* e);
  void showFader();
  void onFadeOutComplete();
  void showLoder();
  void getAssets();
  // The case's set did not load: the loading screen stays and brings the menu's set instead.
  void backToMenu();
  void initNewScene();
  void hideLoder();
  void completeHide();
  void onEnterFrame(engine::events::Event* e);
  // Which scene, parameters and transition a name asks for; false for an unknown name.
  enum class Transition { None, Fader, Loader, Immediate };
  Transition chooseScene(const std::string& name, const std::string& previous,
                         const runtime::Ref<runtime::Array>& params);
  void finishSwitch();

  runtime::Ref<Preloader> stImage_;
  runtime::Ref<runtime::Function> onComplete_;
  bool assets_loaded_ = false;
  bool textures_complete_ = false;
  runtime::Ref<engine::display::Sprite> currentScene_;
  SceneFactory nextSceneClass_;
  runtime::Ref<runtime::Array> nextSceneParams_;
  std::string nextScene_;
  runtime::Ref<engine::display::Image> fade_;
  runtime::Ref<tween::TweenTimeline> fadeTimeline_;
  runtime::Ref<platform::net::URLLoader> libraryLoader_;
  bool switching_ = false;
};

}  // namespace clinic::shell
