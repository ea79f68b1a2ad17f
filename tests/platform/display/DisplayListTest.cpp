/*
 * Builds small display trees and drives them by direct calls, with no real input or clock:
 * handleMouse sends mouse events through the tree, advanceTimelines steps clips, and
 * renderIfChanged draws and tells whether there was anything new. The tests then read the order of
 * listener calls, the picked targets, the drawn pixels or the raised error ids. Some keep hold of
 * the NativeStage under the Stage, to check that sizes travel up from it and input travels down to
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "runtime/core/Error.h"
#include "testkit/ErrorOf.h"

using namespace platform::display;
using platform::events::Event;
using platform::events::MouseEvent;
using runtime::make;
using runtime::Ref;

namespace {

Ref<Stage> newStage() {
  return make<Stage>(make<platform::app::NativeStage>(320, 480));
}

// An opaque grey square whose top left corner is at (x, y) in its parent; where it is drawn, a
// pixel reads 0xFF808080.
Ref<Sprite> box(double x, double y, double size) {
  auto s = make<Sprite>();
  s->graphics()->beginFill(0x808080);
  s->graphics()->drawRect(0, 0, size, size);
  s->setX(x);
  s->setY(y);
  return s;
}

// Records "<name>:<type>:<phase>" for every listener call.
struct Recorder {
  std::vector<std::string> log;
  // Listens once for the capture phase and once for the others, so an ancestor logs phase 1 on the
  // way down and 3 on the way back, while the target logs phase 2 once. The listeners hold a
  // pointer to this Recorder, which must outlive the events.
  void listen(DisplayObject& o, const std::string& name, const std::string& type) {
    for (bool capture : {true, false}) {
      o.addEventListener(
          type, runtime::fn([this, name](const Ref<Event>& e) {
            log.push_back(name + ":" + e->type() + ":" + std::to_string(e->eventPhase()));
          }),
          capture);
    }
  }
};

}  // namespace

TEST(DisplayList, ClickFlowsThroughNestedSpritesInOrder) {
  auto stage = newStage();
  auto outer = box(10, 10, 100);
  auto inner = box(20, 20, 30);
  outer->addChild(inner);
  stage->addChild(outer);
  Recorder r;
  r.listen(*stage, "stage", MouseEvent::CLICK);
  r.listen(*outer, "outer", MouseEvent::CLICK);
  r.listen(*inner, "inner", MouseEvent::CLICK);
  // The inner box starts at 10 + 20 = 30 on the stage and ends at 60, so both points are over it.
  // The pointer moves by one pixel in between, which still makes a click.
  stage->handleMouse(MouseEvent::MOUSE_DOWN, 35, 35, true, {});
  stage->handleMouse(MouseEvent::MOUSE_UP, 36, 36, false, {});
  EXPECT_EQ(r.log, (std::vector<std::string>{"stage:click:1", "outer:click:1", "inner:click:2",
                                             "outer:click:3", "stage:click:3"}));
}

TEST(DisplayList, ClickNeedsPressAndReleaseOnTheSameObject) {
  auto stage = newStage();
  auto a = box(0, 0, 50), b = box(100, 0, 50);
  stage->addChild(a);
  stage->addChild(b);
  int clicks = 0;
  auto count = runtime::fn([&](const Ref<Event>&) { ++clicks; });
  a->addEventListener(MouseEvent::CLICK, count);
  b->addEventListener(MouseEvent::CLICK, count);
  // The press lands on a, which covers 0 to 50, and the release on b, which covers 100 to 150.
  // Neither may count it as a click.
  stage->handleMouse(MouseEvent::MOUSE_DOWN, 10, 10, true, {});
  stage->handleMouse(MouseEvent::MOUSE_UP, 110, 10, false, {});
  EXPECT_EQ(clicks, 0);
}

TEST(DisplayList, TargetsFollowMouseEnabledAndMouseChildren) {
  auto stage = newStage();
  auto below = box(0, 0, 100);
  auto panel = box(0, 0, 100);
  auto child = box(10, 10, 20);
  panel->addChild(child);
  auto shape = make<Shape>();
  shape->graphics()->beginFill(0);
  shape->graphics()->drawRect(60, 60, 20, 20);
  panel->addChild(shape);
  stage->addChild(below);
  stage->addChild(panel);
  // The panel was added last and covers the same area as below, so it and its children are asked
  // first.
  EXPECT_EQ(stage->pickTarget(15, 15), child.get());
  EXPECT_EQ(stage->pickTarget(65, 65), panel.get());  // a shape belongs to its container
  EXPECT_EQ(stage->pickTarget(200, 200), stage.get());
  panel->setMouseChildren(false);
  EXPECT_EQ(stage->pickTarget(15, 15), panel.get());
  panel->setMouseChildren(true);
  panel->setMouseEnabled(false);
  // The child is turned off as well, since it would otherwise still be picked while the panel's
  // mouseChildren is true.
  child->setMouseEnabled(false);
  EXPECT_EQ(stage->pickTarget(15, 15), below.get());  // passes through to what lies below
  panel->setVisible(false);
  EXPECT_EQ(stage->pickTarget(65, 65), below.get());
}

TEST(DisplayList, StageEventsReachTheWholeSubtree) {
  auto stage = newStage();
  auto parent = make<Sprite>();
  auto child = make<Sprite>();
  parent->addChild(child);
  std::vector<std::string> log;
  auto note = [&](const std::string& who) {
    return runtime::fn([&log, who](const Ref<Event>& e) { log.push_back(who + ":" + e->type()); });
  };
  // The child joined the parent before these listeners existed, so the one added event in the log
  // is the parent's own.
  parent->addEventListener(Event::ADDED, note("parent"));
  parent->addEventListener(Event::ADDED_TO_STAGE, note("parent"));
  child->addEventListener(Event::ADDED_TO_STAGE, note("child"));
  child->addEventListener(Event::REMOVED_FROM_STAGE, note("child"));
  // Joining the stage tells the parent first and then its child, although only the parent was
  // added by this call.
  stage->addChild(parent);
  EXPECT_EQ(child->stage(), stage.get());
  stage->removeChild(parent);
  EXPECT_EQ(child->stage(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"parent:added", "parent:addedToStage",
                                           "child:addedToStage", "child:removedFromStage"}));
}

TEST(DisplayList, ChildListErrorsCarryThePlatformIds) {
  auto a = make<Sprite>();
  auto b = make<Sprite>();
  a->addChild(b);
  // Gives 0 when nothing was raised, so a missing error shows up as a failed comparison and not as
  // a null access.
  auto idOf = [](const std::function<void()>& f) {
    runtime::Ref<runtime::Error> error = testkit::raisedBy(f);
    return error ? error->errorID() : 0;
  };
  EXPECT_EQ(idOf([&] { a->addChild(a); }), 2024);
  // The sprite a is already the parent of b, so this would close a cycle.
  EXPECT_EQ(idOf([&] { b->addChild(a); }), 2150);
  EXPECT_EQ(idOf([&] { a->removeChild(make<Sprite>()); }), 2025);
  // With a single child the only valid index is 0; index 1 is one past the end.
  EXPECT_EQ(idOf([&] { a->getChildAt(1); }), 2006);
  EXPECT_EQ(idOf([&] { a->addChild(nullptr); }), 2007);
}

TEST(DisplayList, PropertiesAreReachableByName) {
  auto banner = make<Sprite>();
  banner->setProperty("y", 42.5);
  banner->setProperty("alpha", 0.5);
  EXPECT_DOUBLE_EQ(banner->y(), 42.5);
  EXPECT_DOUBLE_EQ(banner->getProperty("alpha").toNumber(), 0.5);
  EXPECT_TRUE(banner->hasProperty("scaleX"));
}

TEST(DisplayList, TransformsMapPointsBothWays) {
  auto parent = make<Sprite>();
  parent->setX(100);
  parent->setScaleX(2);
  auto child = make<Sprite>();
  child->setY(10);
  child->setRotation(90);
  parent->addChild(child);
  // Rotating (5, 0) by 90 degrees gives (0, 5), and the child's y of 10 makes it (0, 15). The
  // parent doubles x and adds 100, which leaves (100, 15).
  auto p = child->localToGlobal(make<platform::geom::Point>(5, 0));
  EXPECT_NEAR(p->x, 100, 1e-9);
  EXPECT_NEAR(p->y, 15, 1e-9);
  auto back = child->globalToLocal(p);
  EXPECT_NEAR(back->x, 5, 1e-9);
  EXPECT_NEAR(back->y, 0, 1e-9);
  // Rotation is kept in the half-turn range around 0: 270 - 360 = -90.
  child->setRotation(270);
  EXPECT_DOUBLE_EQ(child->rotation(), -90);
}

TEST(DisplayList, StageDrawsOnlyWhenSomethingChanged) {
  auto stage = newStage();
  auto s = box(0, 0, 10);
  stage->addChild(s);
  EXPECT_TRUE(stage->renderIfChanged());
  EXPECT_FALSE(stage->renderIfChanged());
  EXPECT_EQ(stage->overlay().getPixel32(5, 5), 0xFF808080u);
  s->setX(20);
  EXPECT_TRUE(stage->renderIfChanged());
  // The box now covers 20 to 30, so its old place has to be cleared by the redraw.
  EXPECT_EQ(stage->overlay().getPixel32(5, 5), 0u);
  EXPECT_EQ(stage->overlay().width(), 320);
}

TEST(DisplayList, AStageThatDrawsNothingKeepsNoPicture) {
  auto stage = newStage();
  // The first call reports a change even on an empty stage; only the second one is idle.
  EXPECT_TRUE(stage->renderIfChanged());
  EXPECT_EQ(stage->picture(), nullptr);
  EXPECT_FALSE(stage->renderIfChanged());
  auto s = box(0, 0, 10);
  stage->addChild(s);
  EXPECT_TRUE(stage->renderIfChanged());
  ASSERT_NE(stage->picture(), nullptr);
  EXPECT_EQ(stage->picture()->getPixel32(5, 5), 0xFF808080u);
  s->setVisible(false);
  EXPECT_TRUE(stage->renderIfChanged());
  EXPECT_EQ(stage->picture(), nullptr);
  EXPECT_FALSE(stage->renderIfChanged());
  // Unlike picture, overlay hands out a transparent bitmap of the full stage size when nothing is
  // drawn.
  EXPECT_EQ(stage->overlay().getPixel32(5, 5), 0u);
  EXPECT_EQ(stage->overlay().width(), 320);
  EXPECT_FALSE(stage->renderIfChanged());  // the picture of nothing asked for is not a change
  s->setVisible(true);
  EXPECT_TRUE(stage->renderIfChanged());
  EXPECT_EQ(stage->picture()->getPixel32(5, 5), 0xFF808080u);
}

TEST(DisplayList, AClipPlayingBetweenKeyframesDoesNotRedrawTheStage) {
  auto stage = newStage();
  auto clip = make<MovieClip>(10);
  // Frames 2 to 4 go on showing the objects of keyframe 1. Only frame 5 swaps the box at 0 for the
  // one at 20, so only then is a redraw due.
  clip->setKeyframe(1, {box(0, 0, 10)});
  clip->setKeyframe(5, {box(20, 0, 10)});
  stage->addChild(clip);
  stage->advanceTimelines();  // frame 1
  EXPECT_TRUE(stage->renderIfChanged());
  for (int frame = 2; frame <= 4; ++frame) {
    stage->advanceTimelines();
    EXPECT_EQ(clip->currentFrame(), frame);
    EXPECT_FALSE(stage->renderIfChanged()) << "frame " << frame;
  }
  stage->advanceTimelines();  // the second keyframe
  EXPECT_TRUE(stage->renderIfChanged());
  EXPECT_EQ(stage->overlay().getPixel32(25, 5), 0xFF808080u);
  EXPECT_EQ(stage->overlay().getPixel32(5, 5), 0u);
}

TEST(DisplayList, NativeResizeReachesTheStage) {
  auto native = make<platform::app::NativeStage>(100, 100);
  auto stage = make<Stage>(native);
  int resizes = 0;
  stage->addEventListener(Event::RESIZE, runtime::fn([&](const Ref<Event>&) { ++resizes; }));
  native->setSize(200, 100);
  // Only the width changed, and one setSize call makes one resize event.
  EXPECT_EQ(resizes, 1);
  EXPECT_EQ(stage->stageWidth(), 200);
}

TEST(DisplayList, PictureAfterAResizeIsNewToItsViewers) {
  auto native = make<platform::app::NativeStage>(100, 100);
  auto stage = make<Stage>(native);
  stage->addChild(box(0, 0, 10));
  stage->renderIfChanged();
  // A viewer that compares versions would keep the old 100 × 100 picture if the number stayed the
  // same after the resize.
  uint64_t drawn = stage->overlay().version();
  native->setSize(60, 80);
  EXPECT_TRUE(stage->renderIfChanged());
  EXPECT_EQ(stage->overlay().width(), 60);
  EXPECT_NE(stage->overlay().version(), drawn);
}

TEST(DisplayList, InputReachesTheNativeStage) {
  auto native = make<platform::app::NativeStage>(100, 100);
  auto stage = make<Stage>(native);
  stage->addChild(box(0, 0, 50));
  std::vector<std::string> seen;
  for (const char* type : {MouseEvent::MOUSE_DOWN, Event::MOUSE_LEAVE}) {
    // The listeners sit on the native stage, not on the Stage that handles the mouse, so they see
    // only what is passed on: once for each call, whether the pointer is over a child or not.
    native->addEventListener(type,
                             runtime::fn([&](const Ref<Event>& e) { seen.push_back(e->type()); }));
  }
  stage->handleMouse(MouseEvent::MOUSE_DOWN, 10, 10, true, {});  // over the child
  stage->handleMouse(MouseEvent::MOUSE_DOWN, 90, 90, true, {});  // over the bare stage
  stage->handleMouseLeave();
  EXPECT_EQ(seen, (std::vector<std::string>{"mouseDown", "mouseDown", "mouseLeave"}));
}
