/*
 * Tests the touch processor by itself, without an engine or platform events: touches are queued by
 * hand and processed by frame(). Queued records become touches with a phase, a target found by hit
 * test and a tap count, and events go from the target up to the stage. The tests fix how records
 * are grouped into passes, how taps are counted, what the mouse does at the stage's edge, and how
 * deactivation ends touches. The processor also listens to the stage's keys and to the
 * application, so it must be disposed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TouchProcessor.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/events/KeyboardEvent.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "platform/app/Application.h"
#include "testkit/TouchLog.h"

namespace {

using engine::core::TouchProcessor;
using engine::display::DisplayObject;
using engine::display::Quad;
using engine::display::Stage;
using engine::events::KeyboardEvent;
using engine::events::Touch;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using runtime::make;
using runtime::Ref;
using runtime::Value;
using testkit::TouchLog;

// A 320 × 480 stage with two 100 × 100 quads side by side: a at (0, 0), b at (100, 0).
class TouchProcessorTest : public ::testing::Test {
 protected:
  TouchProcessorTest() {
    stage->addChild(a.get());
    stage->addChild(b.get());
    b->setX(100);
  }
  // Disposing takes the processor off the application, which outlives the test. One test has
  // already disposed it by then, so a second call must be harmless.
  ~TouchProcessorTest() override { processor->dispose(); }

  std::vector<std::string> frame(double passedTime = 0.1) {
    log.take();
    processor->advanceTime(passedTime);
    return log.take();
  }
  // Broadcast on the engine's stage, where the processor listens for keys, so that modifier keys
  // reach later touch events.
  void key(const char* type, uint32_t keyCode) {
    KeyboardEvent event(type, 0, keyCode);
    stage->broadcastEvent(event);
  }

  // Members are initialised in the order declared, so the stage must stand before the processor
  // that is made from it.
  Ref<Stage> stage = make<Stage>(320, 480);
  Ref<Quad> a = make<Quad>(100, 100);
  Ref<Quad> b = make<Quad>(100, 100);
  Ref<TouchProcessor> processor = make<TouchProcessor>(stage.get());
  TouchLog log;
};

using Lines = std::vector<std::string>;

TEST_F(TouchProcessorTest, PhasesAcrossFrames) {
  log.listen(a.get(), "a");
  log.listen(b.get(), "b");
  log.listen(stage.get(), "s");
  processor->enqueue(1, TouchPhase::BEGAN, 10, 10);
  EXPECT_EQ(frame(), (Lines{"a:1began", "s:1began"}));
  // Quiet frames change nothing and deliver nothing.
  EXPECT_EQ(frame(), Lines{});
  processor->enqueue(2, TouchPhase::BEGAN, 150, 10);
  // a is not called, because its touch has no new record. The stage hears the event through b and
  // sees all touches below it, with the quiet one as stationary.
  EXPECT_EQ(frame(), (Lines{"b:2began", "s:1stationary,2began"}));
  // A finger that slides off its object still belongs to it.
  processor->enqueue(1, TouchPhase::MOVED, 150, 20);
  EXPECT_EQ(frame(), (Lines{"a:1moved", "s:1moved,2stationary"}));
  processor->enqueue(1, TouchPhase::ENDED, 150, 20);
  EXPECT_EQ(frame(), (Lines{"a:1ended", "s:1ended,2stationary"}));
  processor->enqueue(2, TouchPhase::MOVED, 160, 10);
  // Touch 1 was reported as ended in the previous frame and is gone from the list now.
  EXPECT_EQ(frame(), (Lines{"b:2moved", "s:2moved"}));
  EXPECT_EQ(processor->root(), stage.get());
  EXPECT_EQ(processor->stage(), stage.get());
}

TEST_F(TouchProcessorTest, OneRecordPerIdAndPass) {
  log.listen(stage.get(), "s");
  processor->enqueue(1, TouchPhase::BEGAN, 10, 10);
  processor->enqueue(2, TouchPhase::BEGAN, 20, 10);
  processor->enqueue(1, TouchPhase::MOVED, 30, 10);
  // A record whose ID was already used in the pass starts the next one. So the move of touch 1
  // waits for a second pass, and no phase is skipped.
  EXPECT_EQ(frame(), (Lines{"s:1began,2began", "s:1moved,2stationary"}));

  // The second 3 closes the first pass after 3 and 4. The 5 behind it has to wait as well, which
  // keeps the records in order.
  for (int id : {3, 4, 3, 5}) processor->enqueue(id, TouchPhase::BEGAN, 10, 10);
  EXPECT_EQ(frame(), (Lines{"s:1stationary,2stationary,3began,4began",
                            "s:1stationary,2stationary,3began,4stationary,5began"}));
}

TEST_F(TouchProcessorTest, TapCountsByTimeAndDistance) {
  struct Case {
    double delay, dx;
    int count;
  };
  // Both limits are inclusive: 0.3 s and 25 units still make a double tap, while 0.31 s or 25.1
  // units start again at 1.
  for (const Case& c : {Case{0.3, 0, 2}, Case{0.3, 25, 2}, Case{0.2, 25.1, 1}, Case{0.31, 0, 1}}) {
    // A new processor for each case, so that taps of the previous case cannot be counted.
    auto p = make<TouchProcessor>(stage.get());
    TouchEvent::TouchList seen;
    stage->addEventListener(TouchEvent::TOUCH,
                            runtime::fn([&](Value e) { seen = e.as<TouchEvent>()->touches(); }));
    p->enqueue(1, TouchPhase::BEGAN, 50, 50);
    p->enqueue(1, TouchPhase::ENDED, 50, 50);
    p->advanceTime(0);
    p->enqueue(1, TouchPhase::BEGAN, 50 + c.dx, 50);
    // The delay passes in the same step that handles the second press, so it is the whole time
    // since the first one, which was handled at time 0.
    p->advanceTime(c.delay);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]->tapCount(), c.count) << c.delay << " s, " << c.dx << " units";
    // The listener writes to a variable of this loop round and must be gone before the round ends.
    stage->removeEventListeners(std::string(TouchEvent::TOUCH));
    p->dispose();
  }
}

// Press and release take one 0.1 s frame each, so presses are 0.2 s apart and within the
// double-tap time.
TEST_F(TouchProcessorTest, TripleTap) {
  log.listen(a.get(), "a");
  std::vector<int> counts;
  for (int i = 0; i < 3; ++i) {
    processor->enqueue(1, TouchPhase::BEGAN, 10, 10);
    frame();
    counts.push_back(log.lastTouch(1)->tapCount());
    processor->enqueue(1, TouchPhase::ENDED, 10, 10);
    frame();
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
}

TEST_F(TouchProcessorTest, MouseLeavingTheStageHoversOutsideTheNearestEdge) {
  struct Case {
    double x, y, exitX, exitY;
  };
  log.listen(stage.get(), "s");
  // The touch goes one unit beyond the nearest edge. From (300, 470) the bottom is 10 away and the
  // right side 20, so y becomes 481. At the exact centre left and right tie, and left wins.
  for (const Case& c : {Case{10, 200, -1, 200}, Case{300, 470, 300, 481}, Case{160, 240, -1, 240},
                        Case{160, 5, 160, -1}, Case{315, 240, 321, 240}}) {
    processor->enqueue(0, TouchPhase::HOVER, c.x, c.y);
    frame();
    processor->enqueueMouseLeftStage();
    // The stage hears the event through the old target, but the touch now has no target, so the
    // list is empty.
    EXPECT_EQ(frame(), Lines{"s:"}) << c.x << "," << c.y;
    ASSERT_NE(log.lastTouch(0), nullptr);
    EXPECT_EQ(log.lastTouch(0)->globalX(), c.exitX);
    EXPECT_EQ(log.lastTouch(0)->globalY(), c.exitY);
    EXPECT_EQ(log.lastTouch(0)->target(), nullptr);
  }
  // Nothing is queued while the button is pressed.
  processor->enqueue(0, TouchPhase::BEGAN, 10, 200);
  frame();
  processor->enqueueMouseLeftStage();
  EXPECT_EQ(frame(), Lines{});
}

TEST_F(TouchProcessorTest, MouseReleaseEndsThenHoversAnew) {
  log.listen(a.get(), "a");
  processor->enqueue(0, TouchPhase::HOVER, 10, 10);
  EXPECT_EQ(frame(), Lines{"a:0hover"});
  EXPECT_EQ(log.lastTouch(0)->tapCount(), 0);
  processor->enqueue(0, TouchPhase::BEGAN, 10, 10);
  EXPECT_EQ(frame(), Lines{"a:0began"});
  // Holding the old touch keeps its address from being reused, so the comparison at the end really
  // proves a new object.
  Ref<Touch> pressed = log.lastTouch(0);
  EXPECT_EQ(pressed->tapCount(), 1);
  processor->enqueue(0, TouchPhase::ENDED, 150, 10);
  processor->enqueue(0, TouchPhase::HOVER, 150, 10);
  log.listen(b.get(), "b");
  // The end goes to a, where the press began, although the mouse is over b by now. The hover that
  // follows is a new touch with a hit test of its own.
  EXPECT_EQ(frame(), (Lines{"a:0ended", "b:0hover"}));
  EXPECT_NE(log.lastTouch(0), pressed);
  EXPECT_EQ(log.lastTouch(0)->tapCount(), 0);
}

// A hovering touch looks for its target again at each new record, unlike a pressed one, which
// stays with the object it began on.
TEST_F(TouchProcessorTest, HoverFromOneObjectToAnother) {
  log.listen(a.get(), "a");
  log.listen(b.get(), "b");
  processor->enqueue(0, TouchPhase::HOVER, 10, 10);
  frame();
  processor->enqueue(0, TouchPhase::HOVER, 150, 10);
  // a hears through its old chain and finds no touch of its own.
  EXPECT_EQ(frame(), (Lines{"a:", "b:0hover"}));
}

TEST_F(TouchProcessorTest, RootLimitsHitTests) {
  log.listen(stage.get(), "s");
  processor->setRoot(b.get());
  // The point is taken in the root's own coordinates.
  processor->enqueue(1, TouchPhase::BEGAN, 50, 10);
  processor->enqueue(2, TouchPhase::BEGAN, 150, 10);
  // The point (50, 10) is inside b's own 0..100 range and (150, 10) is not, although on the stage
  // the second one lies over b. The touch without a target is missing from the stage's list.
  EXPECT_EQ(frame(), Lines{"s:1began"});
  EXPECT_EQ(log.lastTouch(2)->target(), nullptr);
  EXPECT_EQ(log.lastTouch(1)->target(), b.get());
}

TEST_F(TouchProcessorTest, DeactivationEndsTouchesThatAreDown) {
  log.listen(a.get(), "a");
  std::vector<bool> shift;
  a->addEventListener(TouchEvent::TOUCH, runtime::fn([&](Value e) {
                        shift.push_back(e.as<TouchEvent>()->shiftKey());
                      }));
  processor->enqueue(1, TouchPhase::BEGAN, 10, 10);
  frame();
  key(KeyboardEvent::KEY_DOWN, 16);
  processor->enqueue(1, TouchPhase::MOVED, 20, 10);
  frame();
  log.take();
  auto& application = platform::app::Application::instance();
  // The end is delivered without a frame() call. Activating again afterwards leaves the shared
  // application as it was for other tests.
  application.deactivate();
  application.activate();
  EXPECT_EQ(log.take(), Lines{"a:1ended"});
  // One entry per event: the press came before the shift key, the move and the forced end after
  // it.
  EXPECT_EQ(shift, (std::vector<bool>{false, true, true}));
  // The touch is forgotten: a later record of its ID makes a new touch without target.
  processor->enqueue(1, TouchPhase::MOVED, 30, 10);
  EXPECT_EQ(frame(), Lines{});
}

TEST_F(TouchProcessorTest, DisposeStopsListening) {
  EXPECT_TRUE(stage->hasEventListener(KeyboardEvent::KEY_DOWN));
  EXPECT_FALSE(processor->simulateMultitouch());
  processor->setSimulateMultitouch(false);
  processor->dispose();
  EXPECT_FALSE(stage->hasEventListener(KeyboardEvent::KEY_DOWN));
  EXPECT_FALSE(stage->hasEventListener(KeyboardEvent::KEY_UP));
  log.listen(a.get(), "a");
  // Puts a record in after disposal, so that a processor still listening to the application would
  // have a touch to end.
  processor->enqueue(1, TouchPhase::BEGAN, 10, 10);
  frame();
  log.take();
  platform::app::Application::instance().deactivate();
  platform::app::Application::instance().activate();
  EXPECT_EQ(log.take(), Lines{});
}

}  // namespace
