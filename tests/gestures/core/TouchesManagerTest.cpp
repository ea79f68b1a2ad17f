/*
 * Checks how touches are started, moved and ended by id, and how the object under a new touch is
 * chosen. FakeHitTester stands in for a real display tree: it answers from the point alone, so a
 * test decides what each touch lands on. The fixture supplies a manager with one such tester,
 * while the hit-test cases build their own manager to control the number, order and answers of
 * testers. The last tests use Touch directly and pin which of its points are copies and which are
 * shared.
 */
#include "gestures/core/TouchesManager.h"

#include <gtest/gtest.h>

#include <functional>

#include "gestures/core/GesturesManager.h"
#include "platform/app/NativeStage.h"
#include "platform/display/Sprite.h"
#include "runtime/core/Error.h"

namespace gestures::core {
namespace {

using platform::geom::Point;
using runtime::make;
using runtime::Ref;

// Answers what its function says and records that it was asked.
class FakeHitTester : public runtime::Object, public ITouchHitTester {
 public:
  explicit FakeHitTester(std::function<Ref<runtime::Object>(const Point&)> answer)
      : answer_(std::move(answer)) {}
  // The object passed as the second argument is ignored, and the point must not be null because it
  // is dereferenced.
  Ref<runtime::Object> hitTest(const Ref<Point>& point,
                               platform::display::InteractiveObject*) override {
    ++calls;
    return answer_(*point);
  }
  int calls = 0;

 private:
  std::function<Ref<runtime::Object>(const Point&)> answer_;
};

// Passing null gives a tester that is asked but finds nothing. The lambda captures the reference
// by value, so the answer stays valid after the caller's variable is gone.
Ref<ITouchHitTester> answering(Ref<runtime::Object> object) {
  return make<FakeHitTester>([object](const Point&) { return object; });
}

class TouchesManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target_ = make<platform::display::Sprite>();
    manager_->addTouchHitTester(answering(target_));
  }
  Ref<TouchesManager> manager_ = make<TouchesManager>(make<GesturesManager>());
  Ref<platform::display::Sprite> target_;
};

TEST_F(TouchesManagerTest, BeginRecordsATouchOnTheHitTarget) {
  ASSERT_TRUE(manager_->onTouchBegin(3, 10, 20));
  auto touches = manager_->getTouches();
  ASSERT_EQ(touches.size(), 1u);
  EXPECT_EQ(touches[0]->id, 3u);
  EXPECT_EQ(touches[0]->target, target_);
  EXPECT_EQ(manager_->activeTouchesCount(), 1u);
}

// The first touch is at (100, 100). A begin at (101, 101) is 1 away on both axes and is refused,
// while (102, 100) is 2 away on x and is accepted. Id 2 is free for that later begin because its
// refusal recorded nothing. Reusing the active id 1 is refused even far away, and its stored
// location stays at 100.
TEST_F(TouchesManagerTest, BeginsTooCloseOrWithAnActiveIdAreRefused) {
  ASSERT_TRUE(manager_->onTouchBegin(1, 100, 100));
  EXPECT_FALSE(manager_->onTouchBegin(2, 101, 101));
  EXPECT_FALSE(manager_->onTouchBegin(1, 300, 300));
  EXPECT_EQ(manager_->getTouches()[0]->location()->x, 100);
  EXPECT_TRUE(manager_->onTouchBegin(2, 102, 100));
  EXPECT_EQ(manager_->activeTouchesCount(), 2u);
}

TEST_F(TouchesManagerTest, EndAndCancelForUnknownIdsChangeNothing) {
  manager_->onTouchMove(9, 1, 1);
  manager_->onTouchEnd(9, 1, 1);
  manager_->onTouchCancel(9, 1, 1);
  EXPECT_EQ(manager_->activeTouchesCount(), 0u);
}

// Both rounds use id 1 at the same point, so the second begin succeeds only if the first round
// really removed its touch.
TEST_F(TouchesManagerTest, EndAndCancelRemoveTheTouchAndClearItsTarget) {
  for (bool cancel : {false, true}) {
    ASSERT_TRUE(manager_->onTouchBegin(1, 5, 5));
    // Taken before the touch ends, since the manager's list no longer gives access to it
    // afterwards. The final coordinates are still written to it, as y = 7 shows.
    Ref<Touch> touch = manager_->getTouches()[0];
    if (cancel)
      manager_->onTouchCancel(1, 6, 7);
    else
      manager_->onTouchEnd(1, 6, 7);
    EXPECT_EQ(touch->target, nullptr);
    EXPECT_EQ(touch->location()->y, 7);
    EXPECT_TRUE(manager_->getTouches().empty());
    EXPECT_EQ(manager_->activeTouchesCount(), 0u);
  }
}

// The argument is not matched against a touch's target: the touch lies on target_, yet asking for
// target_ finds nothing. Null returns the touch.
TEST_F(TouchesManagerTest, GetTouchesOfAnotherTargetIsEmpty) {
  manager_->onTouchBegin(1, 5, 5);
  EXPECT_TRUE(manager_->getTouches(target_.get()).empty());
  EXPECT_EQ(manager_->getTouches(nullptr).size(), 1u);
}

TEST(TouchesManagerHitTestTest, NoAnswerThrowsAndRecordsNothing) {
  auto manager = make<TouchesManager>(make<GesturesManager>());
  manager->addTouchHitTester(answering(nullptr));
  try {
    manager->onTouchBegin(1, 0, 0);
    FAIL();
  } catch (const runtime::Exception& e) {
    // Finding the text at position 0 means the message starts with it; whatever follows is left
    // open.
    EXPECT_EQ(e.error()->message().rfind("Not touch target found (hit test).", 0), 0u);
  }
  EXPECT_EQ(manager->activeTouchesCount(), 0u);
}

// The tester answering with the stage has priority 1 and so comes first, yet its answer counts
// only when no other object is found. At x = 10 the second tester gives the sprite, which wins; at
// x = 90 it gives null, so the stage is kept. Asking for the stage's touches returns both.
TEST(TouchesManagerHitTestTest, NativeStageIsOnlyTheFallback) {
  auto stage = make<platform::display::Stage>(make<platform::app::NativeStage>());
  auto sprite = make<platform::display::Sprite>();
  auto manager = make<TouchesManager>(make<GesturesManager>());
  manager->addTouchHitTester(answering(stage), 1);
  manager->addTouchHitTester(make<FakeHitTester>([&](const Point& p) {
                               return p.x < 50 ? Ref<runtime::Object>(sprite) : nullptr;
                             }),
                             0);
  manager->onTouchBegin(1, 10, 0);
  manager->onTouchBegin(2, 90, 0);
  auto touches = manager->getTouches(stage.get());
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0]->target, sprite);
  EXPECT_EQ(touches[1]->target, stage);
}

TEST(TouchesManagerHitTestTest, PriorityOrdersTestersAndEqualOnesKeepTheirOrder) {
  auto manager = make<TouchesManager>(make<GesturesManager>());
  auto a = answering(nullptr), b = answering(nullptr), c = answering(nullptr);
  manager->addTouchHitTester(a);
  manager->addTouchHitTester(b);
  manager->addTouchHitTester(c, -1);
  EXPECT_EQ(manager->hitTesters(), (std::vector<Ref<ITouchHitTester>>{a, b, c}));
  // Adding a registered tester again moves it instead of listing it twice: c goes from last at -1
  // to first at 5, and a and b keep their order.
  manager->addTouchHitTester(c, 5);
  EXPECT_EQ(manager->hitTesters(), (std::vector<Ref<ITouchHitTester>>{c, a, b}));
  manager->removeInputAdapter(a);
  EXPECT_EQ(manager->hitTesters(), (std::vector<Ref<ITouchHitTester>>{c, b}));
}

TEST(TouchesManagerHitTestTest, BadHitTesterArguments) {
  auto manager = make<TouchesManager>(make<GesturesManager>());
  struct Case {
    std::function<void()> call;
    std::string message;
  };
  for (const Case& c : std::vector<Case>{
           {[&] { manager->addTouchHitTester(nullptr); }, "Argument must be non null."},
           {[&] { manager->removeInputAdapter(nullptr); }, "Argument must be non null."},
           {[&] { manager->removeInputAdapter(answering(nullptr)); },
            "This touchHitTester is not registered."}}) {
    try {
      c.call();
      ADD_FAILURE() << c.message;
    } catch (const runtime::Exception& e) {
      EXPECT_EQ(e.error()->message(), c.message);
    }
  }
}

TEST(TouchTest, MovesKeepBeginAndPreviousLocations) {
  auto touch = make<Touch>(4);
  EXPECT_TRUE(std::isnan(touch->pressure));
  touch->setLocation(10, 20, 100);
  touch->updateLocation(15, 5, 130);
  EXPECT_EQ(touch->previousLocation()->toString(), "(x=10, y=20)");
  EXPECT_EQ(touch->beginLocation()->toString(), "(x=10, y=20)");
  EXPECT_EQ(touch->locationOffset()->toString(), "(x=5, y=-15)");
  EXPECT_EQ(touch->time(), 130u);
  EXPECT_EQ(touch->beginTime(), 100u);
  // location() hands out a copy, so writing 99 to it must leave the touch at 15.
  touch->location()->x = 99;
  EXPECT_EQ(touch->location()->x, 15);
  EXPECT_EQ(touch->toString(), "Touch [id: 4, location: (x=15, y=5), ...]");
}

// The clone holds the same location point, which a later move changes in place, so the copy reads
// 7 as well. Its previous location stays null because it was cloned before the first move.
TEST(TouchTest, CloneSharesTheLocationPoint) {
  auto touch = make<Touch>(1);
  touch->setLocation(1, 2, 0);
  Ref<Touch> copy = touch->clone();
  touch->updateLocation(7, 8, 1);
  EXPECT_EQ(copy->location()->x, 7);
  EXPECT_EQ(copy->previousLocation(), nullptr);
}

}  // namespace
}  // namespace gestures::core
