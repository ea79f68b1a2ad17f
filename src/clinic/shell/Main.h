#pragma once

#include "clinic/shell/Game.h"
#include "clinic/shell/PreloaderMc.h"
#include "clinic/shell/Services.h"
#include "engine/core/Engine.h"
#include "engine/events/ResizeEvent.h"
#include "gestures/extensions/engine/EngineTouchHitTester.h"
#include "platform/display/Sprite.h"
#include "platform/events/UncaughtErrorEvent.h"
#include "platform/gpu/Stage3D.h"

namespace clinic::shell {

// The application's document class on the native stage: shows the launch movie, loads the
// setup, then starts the services and the engine whose root is `Game`; reports uncaught errors
// to analytics and handles going to the background and coming back.
class Main : public platform::display::Sprite {
  RUNTIME_CLASS
 public:
  static constexpr int STAGE_WIDTH = 320;
  static constexpr int STAGE_HEIGHT = 480;

  // `stage3D` is the GPU layer the engine draws on (the native stage does not list its layers).
  explicit Main(const runtime::Ref<platform::gpu::Stage3D>& stage3D);
  // Ends the run: application listeners off, engine disposed, off the stage (restarts, tests).
  void dispose();

  void onSetupComplete();
  void errorAction(platform::events::Event* e);
  void onAdded(platform::events::Event* e);
  void tryInit();
  void init();
  void handleGlobalErrors(platform::events::UncaughtErrorEvent* e);
  std::string getAppVersion() const;
  void onComplete();
  void onResume();

  PreloaderMc* prelaoder() const { return prelaoder_.get(); }
  bool paused() const { return paused_; }

 private:
  void onRootCreated(engine::events::Event* e);
  // The engine stage's logical size: 320 × 480 stretched to the view port's shape.
  void fitStage();
  void onResize(engine::events::ResizeEvent* e);
  void onActivate(platform::events::Event* e);
  void onDeactivate(platform::events::Event* e);
  void fitLaunchMovie();
  // The web content check needs an address; without one the game starts without it.
  void startWebContent();
  void pauseWithOverlay();

  runtime::Ref<platform::gpu::Stage3D> stage3D_;
  runtime::Ref<runtime::Function> errorListener_;
  bool xmlloaded_ = false;
  bool addedToStage_ = false;
  bool paused_ = false;
  runtime::Ref<engine::core::Engine> mEngine_;
  runtime::Ref<gestures::extensions::engine::EngineTouchHitTester> hitTester_;
  runtime::Ref<PreloaderMc> prelaoder_;
  runtime::Ref<Game> game_;
  Services::Object pause_;
  std::vector<std::pair<std::string, runtime::Ref<runtime::Function>>> appListeners_;
};

}  // namespace clinic::shell
