/*
 * Covers the wiring between the gesture framework and the engine's display tree: registration at
 * start-up, hit testing across the native and engine trees, conversion of global points, and
 * containment. The fixture puts one 20 by 20 quad under the engine's root, and the tests use it as
 * the deepest object to find. Start-up goes through GestureKit's static registry, whereas the
 * hit-test case builds its own TouchesManager to keep its touches apart.
 */
#include <gtest/gtest.h>

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "gestures/core/GestureKit.h"
#include "gestures/core/GesturesManager.h"
#include "gestures/core/TouchesManager.h"
#include "gestures/extensions/engine/EngineDisplayListAdapter.h"
#include "gestures/extensions/engine/EngineTouchHitTester.h"
#include "gestures/extensions/engine/EngineUtils.h"
#include "gestures/extensions/native/NativeTouchHitTester.h"
#include "platform/display/Stage.h"
#include "runtime/core/Error.h"
#include "testkit/EngineFixture.h"

namespace gestures::extensions::engine {
namespace {

using core::GestureKit;
using platform::geom::Point;
using runtime::make;
using runtime::Ref;

class EngineSetUpTest : public testkit::EngineFixture {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because root() is used right after it.
    EngineFixture::SetUp();
    quad_ = make<::engine::display::Quad>(20, 20);
    root().addChild(quad_.get());
  }
  // The fixture keeps its own reference, as addChild is given just a raw pointer.
  Ref<::engine::display::Quad> quad_;
};

// The application's start: the display tree's adapter, then its hit tester below the native one.
TEST_F(EngineSetUpTest, StartUpRegistersTheDisplayTreeBelowTheNativeList) {
  auto adapter = make<EngineDisplayListAdapter>();
  GestureKit::addDisplayListAdapter(&::engine::display::DisplayObject::staticClassInfo(), adapter);
  auto hitTester = make<EngineTouchHitTester>(engine_);
  GestureKit::addTouchHitTester(hitTester, -1);

  // The native tester is expected in the list without being added here; the engine's tester
  // follows it because of its priority of -1.
  auto testers = GestureKit::touchesManager()->hitTesters();
  ASSERT_EQ(testers.size(), 2u);
  EXPECT_NE(dynamic_cast<native::NativeTouchHitTester*>(testers[0].get()), nullptr);
  EXPECT_EQ(testers[1], Ref<core::ITouchHitTester>(hitTester));
  EXPECT_EQ(GestureKit::getDisplayListAdapter(quad_.get()),
            Ref<core::IDisplayListAdapter>(adapter));
  EXPECT_EQ(GestureKit::inputAdapter(), nullptr);
  // The registry is static and outlives this test, so the tester, which is tied to this fixture's
  // engine, is taken out again.
  GestureKit::removeTouchHitTester(hitTester);
}

TEST_F(EngineSetUpTest, TouchTargetsWithTheSystemsHitTesters) {
  GestureKit::addDisplayListAdapter(&::engine::display::DisplayObject::staticClassInfo(),
                                    make<EngineDisplayListAdapter>());
  auto nativeStage = make<platform::display::Stage>(nativeStage_);
  auto touches = make<core::TouchesManager>(make<core::GesturesManager>());
  touches->addTouchHitTester(make<native::NativeTouchHitTester>(), 0);
  touches->addTouchHitTester(make<EngineTouchHitTester>(engine_), -1);
  struct Case {
    double x, y;
    Ref<runtime::Object> expected;
  };
  uint32_t id = 0;
  // (10, 10) lies within the 20 by 20 quad. (40, 40) is outside it and falls to the engine's
  // stage. (100, 100) is left to the native stage, although that stage's tester has the higher
  // priority.
  for (const Case& c : std::vector<Case>{{10, 10, quad_},
                                         {40, 40, Ref<runtime::Object>(engine_->stage())},
                                         {100, 100, nativeStage}}) {
    ASSERT_TRUE(touches->onTouchBegin(++id, c.x, c.y, nativeStage.get()));
    EXPECT_EQ(touches->getTouches().back()->target, c.expected) << c.x;
    touches->onTouchEnd(id, c.x, c.y);
  }
}

TEST_F(EngineSetUpTest, GlobalPointFollowsTheViewPort) {
  auto point = make<Point>(7, 9);
  // With the fixture's initial view port the very same point object comes back, not an equal copy.
  EXPECT_EQ(EngineUtils::adjustGlobalPoint(*engine_, point), point);
  engine_->setViewPort(make<platform::geom::Rectangle>(0, 40, 640, 960));
  engine_->stage()->setStageWidth(320);
  engine_->stage()->setStageHeight(480);
  // The view port is 640 by 960 for a stage of 320 by 480, so a stage unit spans 2 pixels. Its
  // offset is removed before scaling: x = (320 - 0) / 2 = 160 and y = (520 - 40) / 2 = 240.
  auto adjusted = EngineUtils::adjustGlobalPoint(*engine_, make<Point>(320, 520));
  EXPECT_EQ(adjusted->toString(), "(x=160, y=240)");
}

TEST_F(EngineSetUpTest, AdapterContainsDescendantsOfAContainer) {
  auto rootAdapter = make<EngineDisplayListAdapter>(Ref<::engine::display::DisplayObject>(&root()));
  EXPECT_TRUE(rootAdapter->contains(quad_.get()));
  EXPECT_TRUE(rootAdapter->contains(&root()));
  // Containment runs downwards only: the root contains itself and the quad, but not the stage
  // above it.
  EXPECT_FALSE(rootAdapter->contains(engine_->stage()));
  auto quadAdapter = make<EngineDisplayListAdapter>(Ref<::engine::display::DisplayObject>(quad_));
  // A quad is no container, so its adapter denies containing even the quad itself.
  EXPECT_FALSE(quadAdapter->contains(quad_.get()));
  auto hierarchy = make<EngineDisplayListAdapter>()->getHierarchy(quad_.get());
  // The hierarchy runs from the object upwards and includes both ends: quad, root, stage.
  ASSERT_EQ(hierarchy.size(), 3u);
  EXPECT_EQ(hierarchy[0], quad_);
  EXPECT_EQ(hierarchy[2].get(), engine_->stage());
}

TEST(EngineTouchHitTesterTest, NeedsAnEngine) {
  try {
    make<EngineTouchHitTester>(nullptr);
    FAIL();
  } catch (const runtime::Exception& e) {
    EXPECT_EQ(e.error()->message(), "Missing engine argument.");
    EXPECT_EQ(e.error()->name(), "ArgumentError");
  }
}

}  // namespace
}  // namespace gestures::extensions::engine
