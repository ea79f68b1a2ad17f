/*
 * Sends platform mouse, touch and keyboard events to the native stage and checks which touch
 * events reach the display tree. The engine turns input into queued touches, and frame() then
 * processes the queue and returns what the log heard. A log line is the listener's label, then the
 * ID and phase of each touch it finds; the quad comes before the stage because events bubble
 * upwards. Further tests simulate a second finger with a marker, check the marker's geometry and
 * picture, and use real touch points with multitouch switched on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/TouchMarker.h"
#include "engine/core/TouchProcessor.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "platform/input/Multitouch.h"
#include "runtime/core/Error.h"
#include "testkit/EngineFixture.h"
#include "testkit/TouchLog.h"

namespace engine {
namespace {

using testkit::EngineFixture;
using testkit::TouchLog;

using core::TouchMarker;
using events::TouchEvent;
using events::TouchPhase;
using runtime::make;
using runtime::Ref;
using runtime::Value;
using Lines = std::vector<std::string>;

// A started engine whose root holds a 32 × 32 quad at the top left; input arrives as platform
// events on the native stage, as the window layer sends it.
class TouchInputTest : public EngineFixture {
 protected:
  // The engine must be started, since a stopped one ignores mouse presses. The two listeners show
  // both the target's view of a touch and the stage's.
  void SetUp() override {
    EngineFixture::SetUp();
    root().addChild(quad.get());
    engine_->start();
    log.listen(quad.get(), "q");
    log.listen(engine_->stage(), "s");
  }

  void mouse(const char* type, double x, double y) {
    auto event = make<platform::events::MouseEvent>(type);
    event->setStageX(x);
    event->setStageY(y);
    nativeStage_->dispatchEvent(event);
  }
  // The fixed 2.0, 3.0 and 0.5 come back as the touch's width, height and pressure in the finger
  // test.
  void touch(const char* type, int id, bool primary, double x, double y) {
    auto event =
        make<platform::events::TouchEvent>(type, true, false, id, primary, x, y, 2.0, 3.0, 0.5);
    event->setStageX(x);
    event->setStageY(y);
    nativeStage_->dispatchEvent(event);
  }
  void key(const char* type, uint32_t keyCode) {
    nativeStage_->dispatchEvent(
        make<platform::events::KeyboardEvent>(type, true, true, 0, keyCode));
  }
  // The first take() throws away lines left from earlier, so the result belongs to this step
  // alone.
  Lines frame() {
    log.take();
    engine_->advanceTime(0.1);
    return log.take();
  }

  Ref<display::Quad> quad = make<display::Quad>(32, 32);
  TouchLog log;
};

TEST_F(TouchInputTest, MouseBecomesTouchZero) {
  mouse(platform::events::MouseEvent::MOUSE_MOVE, 10, 10);
  EXPECT_EQ(frame(), (Lines{"q:0hover", "s:0hover"}));
  mouse(platform::events::MouseEvent::MOUSE_DOWN, 10, 10);
  EXPECT_EQ(frame(), (Lines{"q:0began", "s:0began"}));
  mouse(platform::events::MouseEvent::MOUSE_MOVE, 20, 20);
  EXPECT_EQ(frame(), (Lines{"q:0moved", "s:0moved"}));
  // Released off the quad: it still gets "ended"; the new hover touch belongs to the stage.
  mouse(platform::events::MouseEvent::MOUSE_UP, 40, 40);
  // Touch 0 has two records here, an end and a new hover, and one pass takes one record per ID.
  // The stage therefore hears two separate events.
  EXPECT_EQ(frame(), (Lines{"q:0ended", "s:0ended", "s:0hover"}));
  EXPECT_EQ(log.lastTouch(0)->globalX(), 40);
  // A touch that merely hovers has no taps, although a press has just ended.
  EXPECT_EQ(log.lastTouch(0)->tapCount(), 0);
}

TEST_F(TouchInputTest, PositionsFollowTheViewPort) {
  engine_->setViewPort(make<platform::geom::Rectangle>(-8, 0, 128, 32));
  mouse(platform::events::MouseEvent::MOUSE_DOWN, 24, 8);
  EXPECT_EQ(frame(), (Lines{"q:0began", "s:0began"}));
  // The view port stretches the 64 × 64 stage over 128 × 32 starting at x -8. So x is (24 + 8) ×
  // 64 / 128 = 16 and y is 8 × 64 / 32 = 16, a point on the quad.
  EXPECT_EQ(log.lastTouch(0)->globalX(), 16);
  EXPECT_EQ(log.lastTouch(0)->globalY(), 16);
}

TEST_F(TouchInputTest, StoppedEngineIgnoresInputButNotTheMouseLeaving) {
  mouse(platform::events::MouseEvent::MOUSE_MOVE, 10, 10);
  frame();
  engine_->stop();
  mouse(platform::events::MouseEvent::MOUSE_DOWN, 10, 10);
  nativeStage_->dispatchEvent(make<platform::events::Event>(platform::events::Event::MOUSE_LEAVE));
  // The press left no trace, but the hover touch was moved off the stage. Both listeners hear this
  // through the touch's former target and find no touch of their own, hence the empty lists.
  EXPECT_EQ(frame(), (Lines{"q:", "s:"}));
  EXPECT_EQ(log.lastTouch(0)->globalX(), -1);
  EXPECT_EQ(log.lastTouch(0)->phase(), TouchPhase::HOVER);
}

TEST_F(TouchInputTest, ReplacingTheProcessorDisposesTheOldOne) {
  // The extra reference keeps the old processor alive while the engine swaps it out.
  Ref<core::TouchProcessor> old(engine_->touchProcessor());
  engine_->setTouchProcessor(old);
  auto replacement = make<core::TouchProcessor>(engine_->stage());
  engine_->setTouchProcessor(replacement);
  EXPECT_EQ(engine_->touchProcessor(), replacement.get());
  mouse(platform::events::MouseEvent::MOUSE_DOWN, 10, 10);
  // One line per listener shows that the press is handled once, by the replacement, and not by
  // both processors.
  EXPECT_EQ(frame(), (Lines{"q:0began", "s:0began"}));
  EXPECT_THROW(engine_->setTouchProcessor(nullptr), runtime::Exception);
}

TEST_F(TouchInputTest, SimulatedSecondFinger) {
  engine_->setSimulateMultitouch(true);
  // Held: switching the simulation off disposes the processor's marker.
  runtime::Ref<TouchMarker> marker(engine_->touchProcessor()->touchMarker());
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->parent(), engine_->stage());
  // The marker has to be the last child so that it is drawn above the scene.
  EXPECT_EQ(engine_->stage()->getChildIndex(marker.get()), engine_->stage()->numChildren() - 1);
  EXPECT_FALSE(marker->visible());

  mouse(platform::events::MouseEvent::MOUSE_MOVE, 10, 10);
  frame();
  key(platform::events::KeyboardEvent::KEY_DOWN, 17);
  EXPECT_TRUE(marker->visible());
  // The second finger mirrors the mouse through the centre of the 64 × 64 stage: 2 × 32 - 10 = 54.
  EXPECT_EQ(marker->mockX(), 54);
  EXPECT_EQ(marker->mockY(), 54);
  // Only touch 1 is new and it lies outside the quad, so the quad hears nothing. The stage's event
  // still lists both touches.
  EXPECT_EQ(frame(), (Lines{"s:0hover,1hover"}));
  // The markers are not touchable: the mouse still finds the quad.
  mouse(platform::events::MouseEvent::MOUSE_DOWN, 10, 10);
  EXPECT_EQ(frame(), (Lines{"q:0began", "s:0began,1began"}));
  EXPECT_EQ(log.lastTouch(1)->globalX(), 54);
  EXPECT_EQ(log.lastTouch(1)->target(), engine_->stage());

  key(platform::events::KeyboardEvent::KEY_UP, 17);
  EXPECT_FALSE(marker->visible());
  // Letting go of the key ends the simulated finger. The mouse is still pressed, so touch 0 stays
  // down and is reported as stationary.
  EXPECT_EQ(frame(), (Lines{"s:0stationary,1ended"}));

  engine_->setSimulateMultitouch(false);
  EXPECT_EQ(engine_->touchProcessor()->touchMarker(), nullptr);
  EXPECT_EQ(marker->parent(), nullptr);
}

TEST_F(TouchInputTest, ShiftMovesBothFingersInParallel) {
  engine_->setSimulateMultitouch(true);
  TouchMarker* marker = engine_->touchProcessor()->touchMarker();
  mouse(platform::events::MouseEvent::MOUSE_MOVE, 10, 10);
  frame();
  key(platform::events::KeyboardEvent::KEY_DOWN, 15);
  key(platform::events::KeyboardEvent::KEY_DOWN, 16);
  mouse(platform::events::MouseEvent::MOUSE_MOVE, 14, 12);
  // With shift held the second finger follows the same step as the mouse: (+4, +2) takes it from
  // (54, 54) to (58, 56).
  EXPECT_EQ(marker->mockX(), 58);
  EXPECT_EQ(marker->mockY(), 56);
  key(platform::events::KeyboardEvent::KEY_UP, 16);
  mouse(platform::events::MouseEvent::MOUSE_MOVE, 10, 10);
  // The parallel move carried the centre along to (36, 34), halfway between (14, 12) and (58, 56).
  // Mirroring (10, 10) through it gives (62, 58).
  EXPECT_EQ(marker->mockX(), 62);
  EXPECT_EQ(marker->mockY(), 58);
}

TEST_F(TouchInputTest, MarkerMirrorsThroughItsCentre) {
  auto marker = make<TouchMarker>();
  marker->moveCenter(160, 240);
  // The mirrored point is twice the centre minus the real point. The real point is still (0, 0),
  // which gives (320, 480).
  EXPECT_EQ(marker->mockX(), 320);
  EXPECT_EQ(marker->mockY(), 480);
  marker->moveMarker(100, 100);
  EXPECT_EQ(marker->mockX(), 220);
  EXPECT_EQ(marker->mockY(), 380);
  // The third argument moves the centre along by the same step. The step is (10, 20), so the
  // mirrored point goes from (220, 380) to (230, 400) and the centre to (170, 260).
  marker->moveMarker(110, 120, true);
  EXPECT_EQ(marker->realX(), 110);
  EXPECT_EQ(marker->realY(), 120);
  EXPECT_EQ(marker->mockX(), 230);
  EXPECT_EQ(marker->mockY(), 400);
  marker->moveMarker(0, 0);
  // Mirrored through the moved centre: 2 × 170 - 0 = 340, and 2 × 260 - 0 = 520 for y.
  EXPECT_EQ(marker->mockX(), 340);
  EXPECT_EQ(marker->mockY(), 520);
  marker->dispose();
}

TEST_F(TouchInputTest, MarkerPicture) {
  auto marker = make<TouchMarker>();
  EXPECT_EQ(marker->width(), 32);
  marker->moveMarker(32, 32);
  root().addChild(marker.get());
  const auto pixels = drawStage();
  // The inner disc: white at alpha 0.4 over the black stage.
  expectNear(pixel(pixels, 32, 32), {102, 102, 102}, 4);
  // The picture spans 16..48 around (32, 32), so y 6 is outside it. Both samples are at x 32, just
  // past the quad's right edge, so the quad does not colour them.
  expectNear(pixel(pixels, 32, 6), {0, 0, 0});
  marker->removeFromParent(true);

  // At twice the content scale the picture has twice the pixels and the same size in points.
  engine_->stage()->setStageWidth(kSize / 2);
  auto sharp = make<TouchMarker>();
  auto* image = dynamic_cast<display::Image*>(sharp->getChildAt(0));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->texture()->nativeWidth(), 64);
  EXPECT_EQ(image->texture()->width(), 32);
  EXPECT_FALSE(image->touchable());
  sharp->dispose();
}

class TouchPointTest : public TouchInputTest {
 protected:
  // Multitouch must be enabled before the base class creates its engine, because the setter throws
  // once an engine exists. The old mode is saved first, since it outlives the test.
  void SetUp() override {
    savedMode_ = platform::input::Multitouch::inputMode();
    core::Engine::setMultitouchEnabled(true);
    TouchInputTest::SetUp();
  }
  void TearDown() override {
    TouchInputTest::TearDown();
    // Restored after the engine is gone, so that later tests start in the mode they had before.
    platform::input::Multitouch::setInputMode(savedMode_);
  }
  std::string savedMode_;
};

TEST_F(TouchPointTest, FingersKeepTheirIdsAndTheMouseStays) {
  EXPECT_TRUE(core::Engine::multitouchEnabled());
  EXPECT_THROW(core::Engine::setMultitouchEnabled(false), runtime::Exception);
  // The primary touch point also arrives as mouse events and is taken from those.
  touch(platform::events::TouchEvent::TOUCH_BEGIN, 1, true, 10, 10);
  touch(platform::events::TouchEvent::TOUCH_BEGIN, 2, false, 20, 20);
  mouse(platform::events::MouseEvent::MOUSE_DOWN, 10, 10);
  // The order is that of arrival, not of the IDs: touch 2 was queued before the mouse press.
  EXPECT_EQ(frame(), (Lines{"q:2began,0began", "s:2began,0began"}));
  EXPECT_EQ(log.lastTouch(2)->pressure(), 0.5);
  EXPECT_EQ(log.lastTouch(2)->width(), 2.0);
  EXPECT_EQ(log.lastTouch(2)->height(), 3.0);
  touch(platform::events::TouchEvent::TOUCH_MOVE, 2, false, 40, 40);
  touch(platform::events::TouchEvent::TOUCH_END, 2, false, 40, 40);
  // The move and the end share an ID and so need two passes. The mouse has no new record and is
  // stationary in both.
  EXPECT_EQ(frame(), (Lines{"q:2moved,0stationary", "s:2moved,0stationary", "q:2ended,0stationary",
                            "s:2ended,0stationary"}));
}

}  // namespace
}  // namespace engine
