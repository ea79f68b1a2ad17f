/*
 * Sends the running app to the background and back and checks what becomes of the engine, the
 * session, the sound and an open gate, which depends on `target`. Each test sets `target` before
 * startToTitle(), then goes through deactivate() and activate(); both run the game 0.1 s further,
 * so that it can react before the checks. The outcome is read from state the whole app shares,
 * such as the current Engine, and from the calls `services` has recorded in order.
 */
#include <functional>

#include "clinic/scene/ChildScene.h"
#include "clinic/shell/FristScene.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/Main.h"
#include "clinic/shell/Setup.h"
#include "engine/core/Engine.h"
#include "platform/app/Application.h"
#include "testkit/PlayKit.h"
#include "tools/utils/SoundManager.h"

namespace {

using clinic::shell::FristScene;
using engine::core::Engine;
using platform::app::Application;
using tools::utils::SoundManager;

class LifecycleTest : public testkit::PlayTest {
 protected:
  void deactivate() {
    Application::instance().deactivate();
    runFor(0.1);
  }
  void activate() {
    Application::instance().activate();
    runFor(0.1);
  }
};

TEST_F(LifecycleTest, GoogleStopsTheEngineAndExits) {
  target = "google";
  startToTitle();
  deactivate();
  EXPECT_FALSE(Engine::current()->isStarted());
  EXPECT_TRUE(Application::instance().exitRequested());
  EXPECT_EQ(Application::instance().exitCode(), 0);
  EXPECT_EQ(services->calls.back(), "endSession");
}

TEST_F(LifecycleTest, OtherTargetsStopAndComeBackWithANewSession) {
  target = "store";
  startToTitle();
  // The loop is stopped by hand first, so that finding it playing at the end shows the return
  // started it.
  SoundManager::stopLoop("Doctor_muzikike");
  deactivate();
  EXPECT_FALSE(Engine::current()->isStarted());
  EXPECT_FALSE(Application::instance().exitRequested());
  activate();
  EXPECT_TRUE(Engine::current()->isStarted());
  EXPECT_EQ(services->calls.back(), "startSession TESTKEY");
  EXPECT_FALSE(SoundManager::mute());
  ASSERT_NE(SoundManager::record("Doctor_muzikike"), nullptr);
  EXPECT_TRUE(SoundManager::record("Doctor_muzikike")->playing) << "the scene's music again";
}

TEST_F(LifecycleTest, AmazonPausesBehindTheOverlayUntilItIsTapped) {
  target = "amazon";
  startToTitle();
  tap(*scene<FristScene>()->forParentsBut);  // a parental gate is open when the app leaves
  ASSERT_NE(services->gate->parent(), nullptr);
  deactivate();
  // A second deactivation while already paused must not make a second overlay: pausesCreated stays
  // at 1.
  deactivate();
  EXPECT_EQ(services->pausesCreated, 1);
  EXPECT_NE(services->pause->parent(), nullptr);
  EXPECT_TRUE(launcher->main()->paused());
  EXPECT_TRUE(SoundManager::mute());
  EXPECT_EQ(services->gate->parent(), nullptr) << "no gate left open under the overlay";
  EXPECT_FALSE(FristScene::clicked);

  activate();  // only the overlay brings the game back
  EXPECT_FALSE(Engine::current()->isStarted());
  EXPECT_NE(services->pause->parent(), nullptr);

  (*services->resume)();
  // The callback is called directly, in place of a tap on the overlay. No frame runs before these
  // checks, so the call itself has to bring everything back.
  EXPECT_TRUE(Engine::current()->isStarted());
  EXPECT_FALSE(SoundManager::mute());
  EXPECT_EQ(services->pause->parent(), nullptr);
  EXPECT_EQ(services->calls.back(), "startSession TESTKEY");
}

// Back from the background, each scene gets its own loop again, at level 1: the title's and the
// menu's "Doctor_muzikike" in "muzic", a case's "P_fonas" in "sound".
TEST_F(LifecycleTest, EachSceneGetsItsOwnMusicBack) {
  target = "store";
  startToTitle();
  struct Visit {
    const char* scene;
    std::function<void()> enter;
    const char *sound, *group;
  };
  // The visits follow each other in one running game: the title is already showing, so its `enter`
  // does nothing, and the case is opened from the menu.
  const Visit visits[] = {
      {"first", [] {}, "Doctor_muzikike", "muzic"},
      {"menu",
       [this] {
         clinic::shell::Game::newScene("menu");
         runUntil([this] { return atMenu(); }, 3, "the menu");
       },
       "Doctor_muzikike", "muzic"},
      {"child",
       [this] {
         clinic::shell::Setup::setup("girl");
         clinic::shell::Game::newScene(
             "child", runtime::make<runtime::Array>(std::initializer_list<runtime::Value>{0}));
         runUntil([this] { return scene<clinic::scene::ChildScene>() && !game().switching(); }, 5,
                  "the case");
       },
       "P_fonas", "sound"},
  };
  for (const Visit& v : visits) {
    SCOPED_TRACE(v.scene);
    v.enter();
    // Title and menu share one loop, so without this stop the title's could pass for the menu's.
    // Both groups are stopped, whichever the scene uses.
    SoundManager::stopAllLoops("muzic");
    SoundManager::stopAllLoops("sound");
    deactivate();
    activate();
    const auto* loop = SoundManager::record(v.sound);
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->playing);
    EXPECT_EQ(loop->group, v.group);
    EXPECT_EQ(loop->defVolume, 1);
  }
}

}  // namespace
