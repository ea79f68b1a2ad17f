/*
 * Follows native touch and mouse events from a stage through NativeInputAdapter into a
 * TouchesManager. Most tests use a private manager and stage, so they can read the resulting
 * touches without involving GestureKit. The last test takes the other route: it lets GestureKit
 * find a stage through a gesture's target and install the adapter itself, then checks the order in
 * which gestures receive a touch.
 */
#include "gestures/input/NativeInputAdapter.h"

#include <gtest/gtest.h>

#include "gestures/core/GesturesManager.h"
#include "gestures/extensions/native/NativeTouchHitTester.h"
#include "gestures/gestures/TestGesture.h"
#include "platform/app/NativeStage.h"
#include "platform/display/Sprite.h"
#include "runtime/core/Error.h"

namespace gestures::input {
namespace {

using platform::display::Sprite;
using platform::display::Stage;
using runtime::make;
using runtime::Ref;

// The square is drawn at an offset inside the sprite while the sprite itself is not moved. It
// gives the hit test an area to find: squareAt(0, 0) covers (10, 10) but not (150, 150).
Ref<Sprite> squareAt(double x, double y) {
  auto sprite = make<Sprite>();
  sprite->graphics()->beginFill(0xff0000);
  sprite->graphics()->drawRect(x, y, 50, 50);
  return sprite;
}

class NativeInputAdapterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    stage_->addChild(sprite_);
    touches_->addTouchHitTester(make<extensions::native::NativeTouchHitTester>());
  }
  // Kept out of SetUp so that each test chooses whether mouse events are handled. The manager is
  // set before init(), so it is in place when events start to arrive.
  void start(bool mouse) {
    adapter_ = make<NativeInputAdapter>(stage_, false, mouse);
    adapter_->setTouchesManager(touches_);
    adapter_->init();
  }
  void TearDown() override {
    if (adapter_) adapter_->onDispose();
  }
  void touch(const char* type, int id, double x, double y) {
    // Id 0 alone is passed as the primary touch, so the ids 3, 5 and 6 used here are secondary
    // ones.
    stage_->handleTouch(type, id, id == 0, x, y, 1, 1, 1, {});
  }
  void mouse(const char* type, double x, double y) { stage_->handleMouse(type, x, y, true, {}); }

  Ref<Stage> stage_ = make<Stage>(make<platform::app::NativeStage>(200, 200));
  Ref<Sprite> sprite_ = squareAt(0, 0);
  Ref<core::TouchesManager> touches_ = make<core::TouchesManager>(make<core::GesturesManager>());
  Ref<NativeInputAdapter> adapter_;
};

TEST_F(NativeInputAdapterTest, TouchEventsReachTheTouchesManagerOnce) {
  start(false);
  touch("touchBegin", 5, 10, 10);
  touch("touchBegin", 6, 150, 150);
  // The returned references outlive the touches' time in the manager, which lets the checks below
  // still read them after the end events.
  auto touches = touches_->getTouches();
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0]->target, sprite_);
  EXPECT_EQ(touches[1]->target, stage_);
  touch("touchMove", 5, 20, 30);
  // This also proves that the move arrived once: a second delivery would have made the previous
  // location (20, 30) too.
  EXPECT_EQ(touches[0]->previousLocation()->toString(), "(x=10, y=10)");
  EXPECT_EQ(touches[0]->location()->toString(), "(x=20, y=30)");
  touch("touchMove", 6, 160, 150);
  EXPECT_EQ(touches[1]->previousLocation()->toString(), "(x=150, y=150)");
  touch("touchEnd", 5, 20, 30);
  touch("touchEnd", 6, 160, 150);
  EXPECT_EQ(touches_->activeTouchesCount(), 0u);
  EXPECT_EQ(touches[0]->target, nullptr);
}

// The mouse move and up listeners are added on mouse down and removed on a mouse up that leaves no
// touch active. The first mouse up comes while touch 3 is still down, so they stay; the second one
// comes with nothing else active, so they go.
TEST_F(NativeInputAdapterTest, MouseIsTouchZeroAndItsListenersLiveWhileTouchesAre) {
  start(true);
  EXPECT_FALSE(stage_->hasEventListener("mouseMove"));
  mouse("mouseDown", 10, 10);
  ASSERT_EQ(touches_->activeTouchesCount(), 1u);
  EXPECT_EQ(touches_->getTouches()[0]->id, 0u);
  EXPECT_TRUE(stage_->hasEventListener("mouseMove"));
  touch("touchBegin", 3, 100, 100);
  mouse("mouseUp", 10, 10);
  EXPECT_TRUE(stage_->hasEventListener("mouseUp"));
  touch("touchEnd", 3, 100, 100);
  mouse("mouseDown", 12, 12);
  mouse("mouseUp", 12, 12);
  EXPECT_FALSE(stage_->hasEventListener("mouseMove"));
  EXPECT_FALSE(stage_->hasEventListener("mouseUp"));
}

TEST_F(NativeInputAdapterTest, DisposeStopsListening) {
  start(true);
  adapter_->onDispose();
  touch("touchBegin", 5, 10, 10);
  mouse("mouseDown", 10, 10);
  EXPECT_EQ(touches_->activeTouchesCount(), 0u);
  // Clearing the reference keeps TearDown from disposing of the adapter a second time.
  adapter_ = nullptr;
}

TEST(NativeInputAdapterErrorTest, NeedsAStage) {
  try {
    make<NativeInputAdapter>(nullptr);
    FAIL();
  } catch (const runtime::Exception& e) {
    EXPECT_EQ(e.error()->message(), "Stage must be not null.");
  }
}

// The only test that lets the framework learn a native stage: once known it stays.
TEST(NativeStageDiscoveryTest, FirstTargetOnTheStageInstallsTheInputAdapter) {
  using testing::TestGesture;
  // The adapter is process-wide, so this holds only if no earlier test in the same run has
  // installed one.
  ASSERT_EQ(core::GestureKit::inputAdapter(), nullptr);
  auto stage = make<Stage>(make<platform::app::NativeStage>(200, 200));
  auto sprite = squareAt(0, 0);
  std::vector<std::string> log;
  auto g = make<TestGesture>(sprite, "g");
  g->log = &log;
  // The sprite is not on a stage yet, so the gesture alone installs nothing; adding the sprite to
  // the stage does.
  EXPECT_EQ(core::GestureKit::inputAdapter(), nullptr);
  stage->addChild(sprite);
  Ref<core::IInputAdapter> installed = core::GestureKit::inputAdapter();
  ASSERT_NE(dynamic_cast<NativeInputAdapter*>(installed.get()), nullptr);

  auto k = make<TestGesture>(stage, "k");
  k->log = &log;
  auto laterSprite = squareAt(60, 60);
  auto later = make<TestGesture>(laterSprite, "later");
  stage->addChild(laterSprite);
  // A further target arriving on the same stage must keep the installed adapter, not replace it.
  EXPECT_EQ(core::GestureKit::inputAdapter(), installed);

  stage->handleTouch("touchBegin", 1, true, 10, 10, 1, 1, 1, {});
  stage->handleTouch("touchEnd", 1, true, 10, 10, 1, 1, 1, {});
  // Both gestures get the touch, the one on the sprite that was hit before the one on the stage
  // above it.
  EXPECT_EQ(log, (std::vector<std::string>{"begin:g", "begin:k", "end:g", "end:k"}));
  // These gestures belong to the shared manager, so they are disposed of here, without a fixture
  // to do it.
  for (auto& gesture : {g, k, later}) gesture->dispose();
  testing::runFrame();
}

}  // namespace
}  // namespace gestures::input
