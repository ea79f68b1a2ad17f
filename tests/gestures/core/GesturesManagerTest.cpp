/*
 * Drives the shared GesturesManager directly with hand-made touches and checks which gestures hear
 * of them, in what order, and how gestures affect each other's state. Each test gesture writes its
 * calls to the fixture's log, and the tests compare that log or the gesture states. A touch is
 * sent as begin, move and end, and the gestures that take part are chosen at begin. State resets
 * wait for a frame, so tests call runFrame when they need one to happen.
 */
#include "gestures/core/GesturesManager.h"

#include <gtest/gtest.h>

#include "gestures/core/GestureState.h"
#include "gestures/gestures/TestGesture.h"
#include "runtime/core/Error.h"

namespace gestures::testing {
namespace {

using core::GestureState;
using runtime::make;
using runtime::Ref;

class GesturesManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerEngineAdapter();
    container_->addChild(sprite_.get());
  }
  // The manager outlives the fixture, so gestures left in it would hear the next test's touches.
  // The frame afterwards lets pending resets run before that test starts.
  void TearDown() override {
    for (auto& g : made_) g->dispose();
    runFrame();
  }
  // Records the gesture in made_, which keeps it alive and makes TearDown dispose of it, even if
  // the test drops its own reference.
  Ref<TestGesture> gesture(Ref<runtime::Object> target, std::string name) {
    auto g = make<TestGesture>(std::move(target), std::move(name));
    g->log = &log_;
    made_.push_back(g);
    return g;
  }
  Ref<core::Touch> touch(uint32_t id, Ref<runtime::Object> target) {
    auto t = make<core::Touch>(id);
    t->target = std::move(target);
    t->setLocation(0, 0, 0);
    return t;
  }
  Ref<core::GesturesManager> manager_ = core::GestureKit::gesturesManager();
  Ref<engine::display::Sprite> container_ = make<engine::display::Sprite>();
  Ref<engine::display::Sprite> sprite_ = make<engine::display::Sprite>();
  // Declared before made_ and so destroyed after it, because the gestures hold a pointer to this
  // log.
  std::vector<std::string> log_;
  std::vector<Ref<TestGesture>> made_;
};

TEST_F(GesturesManagerTest, TouchReachesTheDeepestObjectAndTheLatestGestureFirst) {
  gesture(sprite_, "g1");
  gesture(sprite_, "g2");
  gesture(container_, "h");
  auto t = touch(1, sprite_);
  manager_->onTouchBegin(t);
  manager_->onTouchMove(t);
  manager_->onTouchEnd(t);
  // Gestures on the touched sprite come before those on its container, and on one object the
  // newest comes first. Move and end keep the order of begin.
  EXPECT_EQ(log_, (std::vector<std::string>{"begin:g2", "begin:g1", "begin:h", "move:g2", "move:g1",
                                            "move:h", "end:g2", "end:g1", "end:h"}));
}

TEST_F(GesturesManagerTest, DisabledOrRefusingGesturesGetNothingOfTheTouch) {
  auto disabled = gesture(sprite_, "disabled");
  auto refusing = gesture(sprite_, "refusing");
  auto d = make<TestDelegate>();
  d->receive = false;
  refusing->setDelegate(d);
  disabled->setEnabled(false);
  auto t = touch(1, sprite_);
  manager_->onTouchBegin(t);
  // Enabling the gesture again during the touch is too late: it was left out at begin and hears
  // neither the move nor the end.
  disabled->setEnabled(true);
  manager_->onTouchMove(t);
  manager_->onTouchEnd(t);
  EXPECT_TRUE(log_.empty());
}

TEST_F(GesturesManagerTest, GestureThatStopsTrackingIsDroppedAtTheNextMove) {
  auto g = gesture(sprite_, "g");
  auto t = touch(1, sprite_);
  manager_->onTouchBegin(t);
  g->setState(GestureState::BEGAN());
  // From here on the gesture no longer tracks the touch, so neither the move nor the end reaches
  // its log.
  g->failOrIgnoreTouch(*t);
  manager_->onTouchMove(t);
  manager_->onTouchEnd(t);
  EXPECT_EQ(log_, (std::vector<std::string>{"begin:g"}));
}

TEST_F(GesturesManagerTest, GestureWaitingForItsResetIsLeftOutOfANewTouch) {
  auto g = gesture(sprite_, "g");
  g->setState(GestureState::POSSIBLE());
  // No frame runs between this state and the new touch, so the reset is still pending and the
  // gesture must not take part.
  g->setState(GestureState::RECOGNIZED());
  manager_->onTouchBegin(touch(1, sprite_));
  EXPECT_TRUE(log_.empty());
}

TEST_F(GesturesManagerTest, RecognitionFailsRelatedPossibleGestures) {
  struct Case {
    bool related;
    bool simultaneous;
    GestureState* expected;
  };
  // A gesture on the container is related to one on the sprite inside it and fails, unless its
  // delegate allows both at once. A gesture on a separate sprite is left alone. States are shared
  // objects, so comparing pointers is enough.
  for (const Case& c : std::vector<Case>{{true, false, GestureState::FAILED()},
                                         {true, true, GestureState::POSSIBLE()},
                                         {false, false, GestureState::POSSIBLE()}}) {
    auto recognized = gesture(sprite_, "r");
    auto other = gesture(c.related ? Ref<runtime::Object>(container_)
                                   : Ref<runtime::Object>(make<engine::display::Sprite>()),
                         "o");
    auto d = make<TestDelegate>();
    d->simultaneous = c.simultaneous;
    other->setDelegate(d);
    other->setState(GestureState::POSSIBLE());
    recognized->setState(GestureState::POSSIBLE());
    recognized->setState(GestureState::RECOGNIZED());
    EXPECT_EQ(other->state(), c.expected);
    // Both gestures must go before the next case, or they would take part in its recognition.
    // TearDown disposes of them a second time, so dispose has to bear repeated calls.
    recognized->dispose();
    other->dispose();
  }
}

TEST_F(GesturesManagerTest, RemovingGesturesKeepsTheTargetUntilTheLast) {
  auto g1 = gesture(sprite_, "g1");
  auto g2 = gesture(sprite_, "g2");
  // Clearing the target takes only this gesture out of the manager, and g2 on the same sprite
  // still gets the touch.
  g1->setTarget(nullptr);
  manager_->onTouchBegin(touch(1, sprite_));
  EXPECT_EQ(log_, (std::vector<std::string>{"begin:g2"}));
  g2->setState(GestureState::BEGAN());
  // Losing the target in the middle of a gesture cancels it. The second touch then finds no
  // gesture on the sprite, and the log stays at one entry.
  g2->setTarget(nullptr);
  EXPECT_EQ(g2->state(), GestureState::CANCELLED());
  manager_->onTouchBegin(touch(2, sprite_));
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(GesturesManagerTest, ScheduledTwiceIsResetOnce) {
  auto g = gesture(sprite_, "g");
  int idles = 0;
  g->addEventListener("gestureIdle",
                      runtime::fn([&](const Ref<platform::events::Event>&) { ++idles; }));
  g->setState(GestureState::POSSIBLE());
  g->setState(GestureState::FAILED());
  // Failing has already scheduled a reset, so this is the second request for the same gesture. The
  // second frame shows that no further reset was left over for later.
  manager_->scheduleGestureStateReset(g);
  runFrame();
  runFrame();
  EXPECT_EQ(idles, 1);
}

TEST_F(GesturesManagerTest, BadArguments) {
  EXPECT_THROW(manager_->addGesture(nullptr), runtime::Exception);
  EXPECT_THROW(manager_->removeGesture(nullptr), runtime::Exception);
  auto g = gesture(nullptr, "g");
  try {
    manager_->addGesture(g);
    FAIL();
  } catch (const runtime::Exception& e) {
    EXPECT_EQ(e.error()->message(), "Gesture must have target.");
  }
  try {
    // A plain Object has no display list adapter, so the manager cannot find its parents and
    // refuses the touch.
    manager_->onTouchBegin(touch(1, make<runtime::Object>()));
    FAIL();
  } catch (const runtime::Exception& e) {
    EXPECT_EQ(e.error()->message(), "Display list adapter not found for target of type 'Object'.");
  }
}

}  // namespace
}  // namespace gestures::testing
