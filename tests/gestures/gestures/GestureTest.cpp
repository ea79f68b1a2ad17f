/*
 * Exercises the gesture state machine: permitted transitions, the events they send, resets, and
 * the ways a delegate or another gesture can hold back recognition. TestGesture exposes setState,
 * so most tests walk a gesture through states directly; a few feed touches through the shared
 * gestures manager instead. Ended gestures return to idle on a frame, which runFrame() triggers by
 * hand. The fixture remembers the gestures it makes, so that they can be disposed of before the
 * next test uses the same manager.
 */
#include <gtest/gtest.h>

#include "gestures/core/GesturesManager.h"
#include "gestures/events/GestureEvent.h"
#include "gestures/gestures/TestGesture.h"
#include "platform/app/Capabilities.h"
#include "runtime/core/Error.h"

namespace gestures::testing {
namespace {

using core::GestureState;
using events::GestureEvent;
using runtime::make;
using runtime::Ref;

class GestureTest : public ::testing::Test {
 protected:
  void SetUp() override { registerEngineAdapter(); }
  // The gestures manager is shared through GestureKit, so gestures left alive could affect later
  // tests. The closing frame runs after disposal to let work waiting for a frame finish while the
  // fixture still exists.
  void TearDown() override {
    for (auto& g : made_) g->dispose();
    runFrame();
  }

  Ref<TestGesture> gesture(Ref<runtime::Object> target, std::string name = "") {
    auto g = make<TestGesture>(std::move(target), std::move(name));
    g->log = &log_;
    made_.push_back(g);
    return g;
  }
  // Records "type old->new" for each GestureEvent of the listened types.
  void listen(TestGesture& g, std::initializer_list<const char*> types) {
    auto listener = runtime::fn([this](const Ref<platform::events::Event>& e) {
      // The unchecked cast holds only while listen() is given GestureEvent types; any other event
      // type would make it invalid.
      auto* ge = static_cast<GestureEvent*>(e.get());
      events_.push_back(e->type() + " " + ge->oldState()->toString() + "->" +
                        ge->newState()->toString());
    });
    for (const char* type : types) g.addEventListener(type, listener);
  }
  // These touches go straight to the gestures manager without a TouchesManager, so no hit test
  // fills in the target and it has to be set here.
  Ref<core::Touch> touch(uint32_t id, Ref<runtime::Object> target, double x = 0, double y = 0) {
    auto t = make<core::Touch>(id);
    t->target = std::move(target);
    t->setLocation(x, y, 0);
    return t;
  }
  static Ref<core::GesturesManager> manager() { return core::GestureKit::gesturesManager(); }

  Ref<engine::display::Sprite> sprite_ = make<engine::display::Sprite>();
  std::vector<std::string> log_, events_;
  std::vector<Ref<TestGesture>> made_;
};

TEST_F(GestureTest, NewGestureWithoutTarget) {
  auto g = gesture(nullptr);
  EXPECT_EQ(g->state(), GestureState::IDLE());
  EXPECT_TRUE(g->enabled());
  EXPECT_EQ(g->target(), nullptr);
  EXPECT_EQ(g->touchesCount(), 0u);
}

TEST_F(GestureTest, TargetGetsAnAdapterOfTheRegisteredKind) {
  auto g = gesture(sprite_);
  EXPECT_EQ(g->target(), sprite_);
  EXPECT_NE(dynamic_cast<extensions::engine::EngineDisplayListAdapter*>(g->targetAdapter().get()),
            nullptr);
  // Setting the target it already has is accepted and leaves it in place.
  g->setTarget(sprite_);
  EXPECT_EQ(g->target(), sprite_);
}

TEST_F(GestureTest, TargetOfNoRegisteredClassThrows) {
  auto g = gesture(nullptr);
  try {
    // A plain Object is not a DisplayObject, the class registered in SetUp, so no adapter can be
    // made for it.
    g->setTarget(make<runtime::Object>());
    FAIL();
  } catch (const runtime::Exception& e) {
    EXPECT_EQ(e.error()->message().rfind("Cannot create adapter for target ", 0), 0u);
  }
}

// Each transition sends the general state change first, then the event named after the new state.
// CHANGED to CHANGED is allowed and reported again, as a continuous gesture needs. Of the five
// transitions, the one to POSSIBLE logs one line because its own event is not listened for, and
// the other four log two each, which gives nine.
TEST_F(GestureTest, TransitionsAndTheirEvents) {
  auto g = gesture(sprite_);
  listen(*g, {GestureEvent::GESTURE_STATE_CHANGE, GestureEvent::GESTURE_BEGAN,
              GestureEvent::GESTURE_CHANGED, GestureEvent::GESTURE_ENDED});
  EXPECT_TRUE(g->setState(GestureState::POSSIBLE()));
  EXPECT_TRUE(g->setState(GestureState::BEGAN()));
  EXPECT_TRUE(g->setState(GestureState::CHANGED()));
  EXPECT_TRUE(g->setState(GestureState::CHANGED()));
  EXPECT_TRUE(g->setState(GestureState::ENDED()));
  EXPECT_EQ(events_, (std::vector<std::string>{
                         "gestureStateChange GestureState.IDLE->GestureState.POSSIBLE",
                         "gestureStateChange GestureState.POSSIBLE->GestureState.BEGAN",
                         "gestureBegan GestureState.POSSIBLE->GestureState.BEGAN",
                         "gestureStateChange GestureState.BEGAN->GestureState.CHANGED",
                         "gestureChanged GestureState.BEGAN->GestureState.CHANGED",
                         "gestureStateChange GestureState.CHANGED->GestureState.CHANGED",
                         "gestureChanged GestureState.CHANGED->GestureState.CHANGED",
                         "gestureStateChange GestureState.CHANGED->GestureState.ENDED",
                         "gestureEnded GestureState.CHANGED->GestureState.ENDED"}));
}

TEST_F(GestureTest, IllegalTransitionsThrow) {
  auto g = gesture(sprite_);
  struct Case {
    std::vector<GestureState*> path;
    GestureState* to;
    std::string message;
  };
  // Both cases use the same gesture. The second path can start from IDLE only because the refused
  // change in the first case left the state alone.
  for (const Case& c : std::vector<Case>{
           {{},
            GestureState::FAILED(),
            "You cannot change from state GestureState.IDLE to state GestureState.FAILED."},
           {{GestureState::POSSIBLE(), GestureState::BEGAN()},
            GestureState::BEGAN(),
            "You cannot change from state GestureState.BEGAN to state GestureState.BEGAN."}}) {
    for (GestureState* s : c.path) g->setState(s);
    GestureState* before = g->state();
    try {
      g->setState(c.to);
      ADD_FAILURE() << c.message;
    } catch (const runtime::Exception& e) {
      EXPECT_EQ(e.error()->message(), c.message);
      EXPECT_EQ(e.error()->name(), "IllegalOperationError");
    }
    EXPECT_EQ(g->state(), before);
  }
}

// An end state stays visible until the next frame, so listeners and other code can still read it.
// The frame then brings the gesture to IDLE and drops its touches.
TEST_F(GestureTest, EndStateIsResetOnTheNextFrame) {
  auto g = gesture(sprite_);
  listen(*g, {GestureEvent::GESTURE_IDLE});
  manager()->onTouchBegin(touch(1, sprite_));
  EXPECT_EQ(g->state(), GestureState::POSSIBLE());
  EXPECT_EQ(g->touchesCount(), 1u);
  g->setState(GestureState::RECOGNIZED());
  EXPECT_EQ(g->state(), GestureState::RECOGNIZED());
  runFrame();
  EXPECT_EQ(g->state(), GestureState::IDLE());
  EXPECT_EQ(g->touchesCount(), 0u);
  EXPECT_EQ(events_.size(), 1u);
  // A second frame must not reset again: the count of idle events stays at 1.
  runFrame();
  EXPECT_EQ(events_.size(), 1u);
}

// Resetting an unfinished gesture first moves it to a matching end state, and only the next frame
// makes it idle: POSSIBLE becomes FAILED, BEGAN becomes CANCELLED. A gesture that is already
// RECOGNIZED goes to IDLE at once, and an idle one stays as it is.
TEST_F(GestureTest, ManualResetReachesAnEndStateThenIdle) {
  struct Case {
    std::vector<GestureState*> path;
    GestureState* afterReset;
  };
  for (const Case& c : std::vector<Case>{
           {{}, GestureState::IDLE()},
           {{GestureState::POSSIBLE()}, GestureState::FAILED()},
           {{GestureState::POSSIBLE(), GestureState::BEGAN()}, GestureState::CANCELLED()},
           {{GestureState::POSSIBLE(), GestureState::RECOGNIZED()}, GestureState::IDLE()}}) {
    auto g = gesture(sprite_);
    for (GestureState* s : c.path) g->setState(s);
    g->reset();
    EXPECT_EQ(g->state(), c.afterReset);
    runFrame();
    EXPECT_EQ(g->state(), GestureState::IDLE());
  }
}

// Disabling picks the end state by progress: FAILED if the gesture was only possible, CANCELLED
// once it had begun or changed. IDLE and RECOGNIZED stay untouched, since nothing is under way to
// be stopped.
TEST_F(GestureTest, DisablingFailsOrCancels) {
  struct Case {
    std::vector<GestureState*> path;
    GestureState* expected;
  };
  for (const Case& c : std::vector<Case>{
           {{}, GestureState::IDLE()},
           {{GestureState::POSSIBLE()}, GestureState::FAILED()},
           {{GestureState::POSSIBLE(), GestureState::BEGAN()}, GestureState::CANCELLED()},
           {{GestureState::POSSIBLE(), GestureState::BEGAN(), GestureState::CHANGED()},
            GestureState::CANCELLED()},
           {{GestureState::POSSIBLE(), GestureState::RECOGNIZED()}, GestureState::RECOGNIZED()}}) {
    auto g = gesture(sprite_);
    for (GestureState* s : c.path) g->setState(s);
    g->setEnabled(false);
    EXPECT_EQ(g->state(), c.expected);
  }
}

TEST_F(GestureTest, WaitsForTheGestureToFailThenRecognizes) {
  auto other = gesture(make<engine::display::Sprite>());
  auto g = gesture(sprite_);
  g->requireGestureToFail(other);
  other->setState(GestureState::POSSIBLE());
  g->setState(GestureState::POSSIBLE());
  // False here means postponed, not refused: the gesture stays POSSIBLE and remembers the state it
  // wanted. When the other gesture fails, it enters that state without another call to setState.
  EXPECT_FALSE(g->setState(GestureState::RECOGNIZED()));
  EXPECT_EQ(g->state(), GestureState::POSSIBLE());
  other->setState(GestureState::FAILED());
  EXPECT_EQ(g->state(), GestureState::RECOGNIZED());
}

// The begin is held back while the other gesture is still possible. Once that one is recognized,
// the awaited failure can no longer come, so the waiting gesture fails.
TEST_F(GestureTest, FailsWhenTheAwaitedGestureIsRecognizedInstead) {
  auto other = gesture(make<engine::display::Sprite>());
  auto g = gesture(sprite_);
  g->requireGestureToFail(other);
  other->setState(GestureState::POSSIBLE());
  g->setState(GestureState::POSSIBLE());
  g->setState(GestureState::BEGAN());
  other->setState(GestureState::RECOGNIZED());
  EXPECT_EQ(g->state(), GestureState::FAILED());
}

// Here the other gesture has begun before this one tries to, so there is nothing to wait for and
// the attempt itself ends in FAILED. Compare the postponed case, where the state stays POSSIBLE.
TEST_F(GestureTest, FailsAtOnceWhenTheAwaitedGestureHasBegun) {
  auto other = gesture(make<engine::display::Sprite>());
  auto g = gesture(sprite_);
  g->requireGestureToFail(other);
  other->setState(GestureState::POSSIBLE());
  other->setState(GestureState::BEGAN());
  g->setState(GestureState::POSSIBLE());
  EXPECT_FALSE(g->setState(GestureState::BEGAN()));
  EXPECT_EQ(g->state(), GestureState::FAILED());
  EXPECT_THROW(g->requireGestureToFail(nullptr), runtime::Exception);
}

TEST_F(GestureTest, DelegateRefusingToBeginMakesItFail) {
  auto g = gesture(sprite_);
  // The local reference must last for the whole test, because the gesture holds its delegate
  // weakly and would otherwise have none to ask.
  auto d = make<TestDelegate>();
  d->begin = false;
  g->setDelegate(d);
  listen(*g, {GestureEvent::GESTURE_BEGAN});
  g->setState(GestureState::POSSIBLE());
  EXPECT_FALSE(g->setState(GestureState::BEGAN()));
  EXPECT_EQ(g->state(), GestureState::FAILED());
  // The refusal is settled before the state changes, so listeners never see a begin that is then
  // taken back.
  EXPECT_TRUE(events_.empty());
}

TEST_F(GestureTest, DelegateIsHeldWeakly) {
  auto g = gesture(sprite_);
  auto d = make<TestDelegate>();
  g->setDelegate(d);
  // TestDelegate has two base classes, so its address is converted to the interface before the
  // pointers are compared.
  EXPECT_EQ(g->delegate().get(), static_cast<core::IGestureDelegate*>(d.get()));
  // Drops the last strong reference; the gesture must then report null, not a dangling pointer.
  d = nullptr;
  EXPECT_EQ(g->delegate(), nullptr);
}

TEST_F(GestureTest, LocationIsTheCentreOfTheTrackedTouches) {
  auto g = gesture(sprite_);
  manager()->onTouchBegin(touch(1, sprite_, 0, 0));
  manager()->onTouchBegin(touch(2, sprite_, 10, 20));
  // The centre is the mean of both touches: x = (0 + 10) / 2 = 5 and y = (0 + 20) / 2 = 10.
  g->updateLocation();
  EXPECT_EQ(g->location()->toString(), "(x=5, y=10)");
  // Only a copy is changed, so the stored centre keeps its x of 5.
  g->location()->x = 50;
  EXPECT_EQ(g->location()->x, 5);
}

TEST_F(GestureTest, RemoveAllEventListenersRemovesEveryRecordedPair) {
  auto g = gesture(sprite_);
  auto listener = runtime::fn([](const Ref<platform::events::Event>&) {});
  // One pair is added with the third argument set and the other without it; both have to be
  // removed, so that argument must be remembered with the pair.
  g->addEventListener(GestureEvent::GESTURE_BEGAN, listener, true);
  g->addEventListener(GestureEvent::GESTURE_ENDED, listener);
  g->removeAllEventListeners();
  EXPECT_FALSE(g->hasEventListener(GestureEvent::GESTURE_BEGAN));
  EXPECT_FALSE(g->hasEventListener(GestureEvent::GESTURE_ENDED));
}

// Made without the fixture's helper, which builds a TestGesture, a class that overrides reflect().
TEST_F(GestureTest, ReflectIsAbstractInTheBase) {
  auto g = make<gestures::Gesture>();
  EXPECT_THROW(g->reflect(), runtime::Exception);
}

// The slop grows with the density, so it covers a similar physical distance on each screen: from
// 163 to 326 the density doubles, and so does the slop, from 13 to 26.
TEST(GestureSlopTest, DependsOnTheScreenDensity) {
  EXPECT_EQ(gestures::Gesture::slopForDpi(163), 13u);
  EXPECT_EQ(gestures::Gesture::slopForDpi(264), 21u);
  EXPECT_EQ(gestures::Gesture::slopForDpi(326), 26u);
  EXPECT_EQ(gestures::Gesture::DEFAULT_SLOP(),
            gestures::Gesture::slopForDpi(platform::app::Capabilities::screenDPI()));
}

TEST(GestureStateTest, TransitionsNamesAndEventTypes) {
  GestureState* possible = GestureState::POSSIBLE();
  EXPECT_EQ(possible->toString(), "GestureState.POSSIBLE");
  EXPECT_EQ(possible->toEventType(), "gesturePossible");
  // Tries all eight states as the next one after POSSIBLE. Three are allowed; POSSIBLE itself and
  // CANCELLED are among those refused, which is why an unbegun gesture fails instead of being
  // cancelled.
  for (GestureState* s :
       {GestureState::IDLE(), GestureState::POSSIBLE(), GestureState::RECOGNIZED(),
        GestureState::BEGAN(), GestureState::CHANGED(), GestureState::ENDED(),
        GestureState::CANCELLED(), GestureState::FAILED()}) {
    bool allowed = s == GestureState::RECOGNIZED() || s == GestureState::BEGAN() ||
                   s == GestureState::FAILED();
    EXPECT_EQ(possible->canTransitionTo(s), allowed) << s->toString();
  }
  EXPECT_TRUE(GestureState::CANCELLED()->isEndState());
  EXPECT_FALSE(GestureState::CHANGED()->isEndState());
}

TEST(GestureEventTest, CloneAndText) {
  // The constructor takes the new state before the old one, while the text prints the old one
  // first.
  auto e = make<GestureEvent>(GestureEvent::GESTURE_BEGAN, GestureState::BEGAN(),
                              GestureState::POSSIBLE());
  EXPECT_EQ(e->toString(),
            "[GestureEvent type=\"gestureBegan\" oldState=GestureState.POSSIBLE "
            "newState=GestureState.BEGAN]");
  auto copy = runtime::dynamicRef<GestureEvent>(e->clone());
  EXPECT_EQ(copy->newState(), e->newState());
  EXPECT_FALSE(copy->bubbles());
}

}  // namespace
}  // namespace gestures::testing
