#include <map>
#include <string>

#include "bones/events/AnimationEvent.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/Preloader.h"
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

}  // namespace
