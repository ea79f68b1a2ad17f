/*
 * Covers touches and the events that carry them, from position history to delivery along bubble
 * chains. A touch fixes its chain when its target is set; a touch event holds a list of touches
 * and is dispatched through one touch after another. The event remembers whom it has visited, so
 * one event object serves a whole pass and an object in several chains hears it once. The fixture
 * supplies a small stage tree and a shared log of calls that the delivery tests compare.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"

namespace {

using engine::display::DisplayObject;
using engine::display::Quad;
using engine::display::Sprite;
using engine::display::Stage;
using engine::events::Touch;
using engine::events::TouchEvent;
using engine::events::TouchPhase;
using runtime::make;
using runtime::Ref;
using runtime::Value;
using TouchList = TouchEvent::TouchList;

// Setting the target fixes the bubble chain, so the tree must have its intended shape before this
// is called.
Ref<Touch> touchAt(int id, double x, double y, const char* phase, DisplayObject* target,
                   double timestamp = 0) {
  auto touch = make<Touch>(id);
  touch->setGlobalX(x);
  touch->setGlobalY(y);
  touch->setPhase(phase);
  touch->setTimestamp(timestamp);
  touch->setTarget(target);
  return touch;
}

// Keeps the list's order, so that comparisons check the order as well as the content.
std::vector<int> idsOf(const TouchList& touches) {
  std::vector<int> ids;
  for (const auto& t : touches) ids.push_back(t->id());
  return ids;
}

// stage → sprite (at 100, 50) → quad, and a second quad beside it on the stage.
class TouchEventTest : public ::testing::Test {
 protected:
  // The member initialisers below have run before this body, so the objects exist here. Positions
  // may be set after the children are added, as they do not affect the parent links.
  TouchEventTest() {
    stage->addChild(sprite.get());
    sprite->addChild(quad.get());
    stage->addChild(other.get());
    sprite->setX(100);
    sprite->setY(50);
  }

  // Records "<name>" each time `object` hears "touch".
  void record(DisplayObject* object, const std::string& name) {
    object->addEventListener(TouchEvent::TOUCH,
                             runtime::fn([this, name] { calls.push_back(name); }));
  }

  // One pass of two touches, one on each quad; the first chain is offered twice.
  void deliverPass(bool bubbles = true) {
    // The chains are quad, sprite, stage and other, stage; the stage is part of both.
    auto onQuad = touchAt(1, 0, 0, TouchPhase::BEGAN, quad.get());
    auto onOther = touchAt(2, 0, 0, TouchPhase::BEGAN, other.get());
    TouchEvent event(TouchEvent::TOUCH, std::make_shared<TouchList>(TouchList{onQuad, onOther}),
                     false, false, bubbles);
    onQuad->dispatchEvent(event);
    onOther->dispatchEvent(event);
    // Objects visited by the first two dispatches are skipped here, as long as the same event
    // object is used.
    onQuad->dispatchEvent(event);
    // The target is set for the duration of a dispatch and restored afterwards.
    EXPECT_EQ(event.target(), nullptr);
  }

  Ref<Stage> stage = make<Stage>(320, 480);
  Ref<Sprite> sprite = make<Sprite>();
  Ref<Quad> quad = make<Quad>(20, 20);
  Ref<Quad> other = make<Quad>(20, 20);
  std::vector<std::string> calls;
};

TEST_F(TouchEventTest, PositionHistoryAndMovement) {
  auto touch = make<Touch>(3);
  // A position that was never set is NaN, which differs from a touch at 0.
  EXPECT_TRUE(std::isnan(touch->globalX()));
  EXPECT_EQ(touch->phase(), TouchPhase::HOVER);
  EXPECT_EQ(touch->tapCount(), 0);
  EXPECT_EQ(touch->pressure(), 1.0);
  touch->setGlobalX(110);
  touch->setGlobalY(60);
  // The first position also becomes the previous one, so a new touch reports no movement instead
  // of NaN.
  EXPECT_EQ(touch->previousGlobalX(), 110);
  auto none = touch->getMovement(sprite.get());
  EXPECT_EQ(none->x, 0);
  EXPECT_EQ(none->y, 0);

  // Setting a coordinate moves the old value into the previous one: x goes from 110 to 115 and y
  // from 60 to 70.
  touch->setGlobalX(115);
  touch->setGlobalY(70);
  auto location = touch->getLocation(sprite.get());
  // The sprite stands at (100, 50), so 115 becomes 15 and 70 becomes 20; the previous x of 110
  // becomes 10.
  EXPECT_EQ(location->x, 15);
  EXPECT_EQ(location->y, 20);
  auto previous = touch->getPreviousLocation(sprite.get());
  EXPECT_EQ(previous->x, 10);
  auto result = make<platform::geom::Point>();
  // A point passed in is filled and returned, so no new one is handed out.
  EXPECT_EQ(touch->getMovement(sprite.get(), result), result);
  EXPECT_EQ(result->x, 5);
  EXPECT_EQ(result->y, 10);
  EXPECT_EQ(touch->toString(), "Touch 3: globalX=115, globalY=70, phase=hover");
}

TEST_F(TouchEventTest, LocationOffStageUsesTopmostAncestor) {
  auto loose = make<Sprite>();
  auto inner = make<Quad>(5, 5);
  loose->addChild(inner.get());
  loose->setX(10);
  inner->setX(5);
  auto touch = touchAt(1, 20, 20, TouchPhase::BEGAN, nullptr);
  auto location = touch->getLocation(inner.get());
  // The topmost ancestor acts as the global space, so its own x of 10 does not count: 20 - 5 = 15.
  EXPECT_EQ(location->x, 15);
  EXPECT_EQ(location->y, 20);
  EXPECT_THROW(touch->getLocation(nullptr), runtime::Exception);
}

TEST_F(TouchEventTest, BubbleChainFixedWhenTargetIsSet) {
  auto touch = touchAt(1, 0, 0, TouchPhase::BEGAN, quad.get());
  EXPECT_TRUE(touch->isTouching(quad.get()));
  EXPECT_TRUE(touch->isTouching(stage.get()));
  EXPECT_FALSE(touch->isTouching(other.get()));
  // The chain includes the target itself: quad, sprite and stage.
  EXPECT_EQ(touch->bubbleChain().size(), 3u);

  // Moved elsewhere: the same target keeps the old chain; a clone builds its own.
  stage->addChild(quad.get());
  touch->setTarget(quad.get());
  EXPECT_TRUE(touch->isTouching(sprite.get()));
  auto copy = touch->clone();
  EXPECT_FALSE(copy->isTouching(sprite.get()));
  EXPECT_EQ(copy->globalX(), touch->globalX());
  EXPECT_EQ(copy->phase(), TouchPhase::BEGAN);

  // Without a target the chain is empty, so the dispatch below reaches nobody, not even the stage.
  touch->setTarget(nullptr);
  EXPECT_FALSE(touch->isTouching(stage.get()));
  record(stage.get(), "stage");
  TouchEvent event(TouchEvent::TOUCH, std::make_shared<TouchList>(TouchList{touch}));
  touch->dispatchEvent(event);
  EXPECT_TRUE(calls.empty());
}

TEST_F(TouchEventTest, QueriesByTargetPhaseAndId) {
  auto list = std::make_shared<TouchList>(TouchList{
      touchAt(0, 1, 1, TouchPhase::STATIONARY, quad.get(), 1.5),
      touchAt(4, 2, 2, TouchPhase::MOVED, quad.get(), 2.5),
      touchAt(5, 3, 3, TouchPhase::MOVED, other.get(), 0.5),
      touchAt(6, 4, 4, TouchPhase::BEGAN, sprite.get(), 1.0),
  });
  TouchEvent event(TouchEvent::TOUCH, list, true, false);
  // The event takes the latest timestamp in the list, here from the second touch, whatever the
  // order.
  EXPECT_EQ(event.timestamp(), 2.5);
  EXPECT_TRUE(event.shiftKey());
  EXPECT_FALSE(event.ctrlKey());
  EXPECT_TRUE(event.bubbles());
  // A touch matches when its target is the given object or lies below it: ids 0 and 4 are on the
  // quad, 6 on the sprite itself.
  EXPECT_EQ(idsOf(event.getTouches(sprite.get())), (std::vector<int>{0, 4, 6}));
  EXPECT_EQ(idsOf(event.getTouches(stage.get(), TouchPhase::MOVED)), (std::vector<int>{4, 5}));
  EXPECT_TRUE(event.getTouches(other.get(), TouchPhase::BEGAN).empty());
  TouchList result{(*list)[2]};
  // Matches are appended to a list passed in, so id 5, already there, stays in front of 4.
  event.getTouches(quad.get(), TouchPhase::MOVED, result);
  EXPECT_EQ(idsOf(result), (std::vector<int>{5, 4}));

  // Without further conditions the first match in list order is returned.
  EXPECT_EQ(event.getTouch(sprite.get())->id(), 0);
  EXPECT_EQ(event.getTouch(sprite.get(), std::nullopt, 6)->id(), 6);
  // Both conditions must hold: touch 5 exists, but its target lies outside the sprite.
  EXPECT_EQ(event.getTouch(sprite.get(), std::nullopt, 5), nullptr);
  EXPECT_EQ(event.getTouch(quad.get(), TouchPhase::BEGAN), nullptr);

  // The event shows the list it was given, not a copy; `touches` is a copy.
  TouchList copy = event.touches();
  list->pop_back();
  EXPECT_EQ(event.touchList().size(), 3u);
  EXPECT_EQ(copy.size(), 4u);
}

TEST_F(TouchEventTest, InteractsWithAnythingButEnded) {
  struct Case {
    const char* phase;
    bool interacts;
  };
  // Hovering counts as interaction too. The sprite is asked although the quad is the target, so
  // descendants are included.
  for (const Case& c : {Case{TouchPhase::HOVER, true}, Case{TouchPhase::BEGAN, true},
                        Case{TouchPhase::STATIONARY, true}, Case{TouchPhase::ENDED, false}}) {
    TouchEvent event(TouchEvent::TOUCH,
                     std::make_shared<TouchList>(TouchList{touchAt(0, 0, 0, c.phase, quad.get())}));
    EXPECT_EQ(event.interactsWith(sprite.get()), c.interacts) << c.phase;
    EXPECT_FALSE(event.interactsWith(other.get()));
  }
  TouchEvent empty(TouchEvent::TOUCH, std::make_shared<TouchList>());
  // With no touches to take a time from, the timestamp stays at -1.
  EXPECT_EQ(empty.timestamp(), -1.0);
  EXPECT_TRUE(empty.touches().empty());
}

TEST_F(TouchEventTest, EachDispatcherHearsAPassOnce) {
  record(quad.get(), "quad");
  record(sprite.get(), "sprite");
  record(stage.get(), "stage");
  record(other.get(), "other");
  deliverPass();
  // The stage comes up in all three dispatches but is heard once, at the first.
  EXPECT_EQ(calls, (std::vector<std::string>{"quad", "sprite", "stage", "other"}));
  calls.clear();
  // Without bubbling each touch reaches its target alone, so sprite and stage hear nothing.
  deliverPass(false);
  EXPECT_EQ(calls, (std::vector<std::string>{"quad", "other"}));
}

TEST_F(TouchEventTest, StoppedPropagationCarriesOverToLaterChains) {
  std::vector<std::string> targets;
  quad->addEventListener(TouchEvent::TOUCH, runtime::fn([&](Value e) {
                           calls.push_back("quad");
                           e.as<TouchEvent>()->stopPropagation();
                         }));
  record(sprite.get(), "sprite");
  other->addEventListener(
      TouchEvent::TOUCH, runtime::fn([&](Value e) {
        calls.push_back("other");
        // The target seen inside a listener is that of the current chain, not the quad from the
        // chain before.
        targets.push_back(e.as<TouchEvent>()->target() == other.get() ? "other" : "?");
      }));
  record(stage.get(), "stage");
  deliverPass();
  // Every later chain ends after its first unvisited listening entry: the stage is never reached.
  EXPECT_EQ(calls, (std::vector<std::string>{"quad", "other", "sprite"}));
  EXPECT_EQ(targets, (std::vector<std::string>{"other"}));
}

}  // namespace
