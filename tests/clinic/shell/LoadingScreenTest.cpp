#include <array>
#include <map>
#include <string>

#include "bones/events/AnimationEvent.h"
#include "clinic/scene/ChildScene.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/Preloader.h"
#include "clinic/shell/Setup.h"
#include "engine/core/Engine.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "testkit/PlayKit.h"
#include "tools/utils/SoundManager.h"

namespace {

using clinic::shell::Game;
using clinic::shell::Preloader;
using tools::utils::SoundManager;

class LoadingScreen : public testkit::PlayTest {
 protected:
  double volume() {
    auto* record = SoundManager::record(Preloader::SOUND);
    return record && record->chanel ? record->chanel->soundTransform()->volume() : -1;
  }
};

// The loading screen's sound fades in from 0 to 0.3 over 1 s, comes again with every pass of
// the animation, and fades out within 0.5 s when the screen stops.
TEST_F(LoadingScreen, ItsSoundFadesInRepeatsWithTheAnimationAndFadesOut) {
  startToTitle();
  std::map<std::string, int> played;
  auto assets = Game::assets();
  SoundManager::init([&played, assets](const std::string& name) {
    ++played[name];
    return assets->getSound(name);
  });
  auto screen = runtime::make<Preloader>();
  game().addChild(screen.get());
  screen->start();
  EXPECT_EQ(played[Preloader::SOUND], 1);
  struct Level {
    double at;  // seconds after start
    double low, high;
  };
  const Level levels[] = {{0, 0, 0}, {0.5, 0.05, 0.28}, {1.05, 0.3, 0.3}};
  double now = 0;
  for (const Level& level : levels) {
    SCOPED_TRACE(level.at);
    runFor(level.at - now);
    now = level.at;
    EXPECT_GE(volume(), level.low - 0.02);
    EXPECT_LE(volume(), level.high + 0.02);
  }
  int passes = 0;
  screen->armature3->addEventListener(
      bones::events::AnimationEvent::LOOP_COMPLETE,
      runtime::fn([&passes](platform::events::Event*) { ++passes; }));
  runUntil([&passes] { return passes >= 2; }, 20, "two passes of the animation");
  EXPECT_EQ(played[Preloader::SOUND], 1 + passes) << "once more with every pass";
  screen->stop();
  runFor(0.55);
  EXPECT_NEAR(volume(), 0, 1e-6);
  screen->removeFromParent(true);
}

// A loading screen let go without being disposed goes with its last reference, before it has
// played and after it has played and stopped: nothing it owns holds it.
TEST_F(LoadingScreen, OneLetGoWithoutDisposeIsFreed) {
  startToTitle();
  const runtime::WeakRef<Preloader> idle = runtime::make<Preloader>();
  EXPECT_TRUE(idle.expired()) << "never started";

  runtime::WeakRef<Preloader> played;
  runtime::WeakRef<bones::Armature> animation;
  {
    auto screen = runtime::make<Preloader>();
    played = screen;
    animation = screen->armature3;
    screen->start();
    runFor(0.5);
    screen->stop();
    runFor(0.55);
  }
  EXPECT_TRUE(played.expired()) << "started and stopped";
  EXPECT_TRUE(animation.expired()) << "its animation";
}

// The screen as its table draws it: a white 768 × 1053 area and the small animation at (384,
// 800) at 0.7; the game shows it at 0.54 of its size, centred on the stage, fading in over 0.2 s
// before the case loads and out over 0.2 s once the case is there.
TEST_F(LoadingScreen, ItIsDrawnAsItsTableSaysAndFadesInAndOut) {
  startToTitle();
  auto screen = runtime::make<Preloader>();
  ASSERT_EQ(screen->numChildren(), 2);
  auto* area = dynamic_cast<engine::display::Quad*>(screen->getChildAt(0));
  ASSERT_NE(area, nullptr);
  EXPECT_EQ((std::array{area->x(), area->y(), area->width(), area->height()}),
            (std::array{0.0, 0.0, 768.0, 1053.0}));
  EXPECT_EQ(area->color(), 0xFFFFFFu);
  EXPECT_TRUE(area->premultipliedAlpha());
  auto* animation = screen->getChildAt(1);
  EXPECT_EQ(animation, screen->armature3->display().get());
  EXPECT_EQ((std::array{animation->x(), animation->y(), animation->scaleX(), animation->scaleY()}),
            (std::array{384.0, 800.0, 0.7, 0.7}));

  clinic::shell::Setup::setup("girl");
  Game::newScene("child", runtime::make<runtime::Array>(std::initializer_list<runtime::Value>{0}));
  Preloader* shown = game().stImage();
  ASSERT_NE(shown, nullptr);
  const auto& stage = *engine::core::Engine::current()->stage();
  EXPECT_EQ((std::array{shown->scaleX(), shown->scaleY(), shown->x(), shown->y()}),
            (std::array{0.54, 0.54, stage.stageWidth() / 2.0, stage.stageHeight() / 2.0}));
  EXPECT_EQ((std::array{shown->pivotX(), shown->pivotY()}), (std::array{384.0, 526.5}))
      << "half its size";
  EXPECT_EQ(shown->alpha(), 0);
  runFor(0.15);
  EXPECT_GT(shown->alpha(), 0);
  EXPECT_LT(shown->alpha(), 1) << "fading in over 0.2 s";
  runFor(0.05);
  EXPECT_EQ(shown->alpha(), 1);
  runUntil([this] { return scene<clinic::scene::ChildScene>() != nullptr; }, 5, "the case");
  runFor(0.15);
  EXPECT_GT(shown->alpha(), 0);
  EXPECT_LT(shown->alpha(), 1) << "fading out over 0.2 s";
  runFor(0.1);
  EXPECT_EQ(shown->parent(), nullptr);
}

}  // namespace
