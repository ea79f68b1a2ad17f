/*
 * Checks GestureKit, the static registry that ties the gesture managers to display lists and
 * input, together with the native display list adapter. An adapter registered for a class serves
 * as a lookup result for display objects and as the pattern for new adapters bound to one target.
 * The registry's state is shared by the whole process, so what one test registers is still there
 * for the next. The adapter tests at the end of the display list part build their adapters
 * directly and need no registration.
 */
#include "gestures/core/GestureKit.h"

#include <gtest/gtest.h>

#include "engine/display/Sprite.h"
#include "gestures/core/GesturesManager.h"
#include "gestures/core/TouchesManager.h"
#include "gestures/extensions/engine/EngineDisplayListAdapter.h"
#include "gestures/extensions/native/NativeDisplayListAdapter.h"
#include "platform/app/NativeStage.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "runtime/core/Error.h"

namespace gestures::core {
namespace {

using extensions::engine::EngineDisplayListAdapter;
using extensions::native::NativeDisplayListAdapter;
using runtime::make;
using runtime::Ref;

TEST(GestureKitTest, TouchesManagerReportsToTheGesturesManager) {
  // Both calls must return the same object, since input adapters and gestures have to meet at one
  // shared manager.
  Ref<TouchesManager> touches = GestureKit::touchesManager();
  EXPECT_EQ(touches, GestureKit::touchesManager());
  EXPECT_NE(GestureKit::gesturesManager(), nullptr);
}

TEST(GestureKitTest, AdaptersResolveByDisplayClass) {
  // The registration names the base class DisplayObject, yet a Sprite finds it, so the lookup
  // accepts subclasses. An object of an unrelated class gets null.
  GestureKit::addDisplayListAdapter(&engine::display::DisplayObject::staticClassInfo(),
                                    make<EngineDisplayListAdapter>());
  auto gpuSprite = make<engine::display::Sprite>();
  auto nativeSprite = make<platform::display::Sprite>();
  EXPECT_NE(dynamic_cast<EngineDisplayListAdapter*>(
                GestureKit::getDisplayListAdapter(gpuSprite.get()).get()),
            nullptr);
  EXPECT_NE(dynamic_cast<NativeDisplayListAdapter*>(
                GestureKit::getDisplayListAdapter(nativeSprite.get()).get()),
            nullptr);
  EXPECT_EQ(GestureKit::getDisplayListAdapter(make<runtime::Object>().get()), nullptr);

  // Unlike the lookup, this returns an adapter bound to the given target, and it throws where the
  // lookup would return null.
  Ref<IDisplayListAdapter> made = GestureKit::createGestureTargetAdapter(gpuSprite);
  EXPECT_NE(dynamic_cast<EngineDisplayListAdapter*>(made.get()), nullptr);
  EXPECT_EQ(made->target(), gpuSprite);
  try {
    GestureKit::createGestureTargetAdapter(make<runtime::Object>());
    FAIL();
  } catch (const runtime::Exception& e) {
    EXPECT_EQ(e.error()->message(),
              "Cannot create adapter for target [object Object] of type Object.");
  }
}

TEST(GestureKitTest, AddDisplayListAdapterNeedsBothArguments) {
  // The unary plus turns each lambda into a plain function pointer. Without it the two would have
  // different types and could not share one braced list.
  for (auto call :
       {+[] { GestureKit::addDisplayListAdapter(nullptr, make<NativeDisplayListAdapter>()); },
        +[] { GestureKit::addDisplayListAdapter(&runtime::Object::staticClassInfo(), nullptr); }}) {
    try {
      call();
      // ADD_FAILURE records the failure and goes on, whereas FAIL would return and leave the
      // second call untested.
      ADD_FAILURE();
    } catch (const runtime::Exception& e) {
      EXPECT_EQ(e.error()->message(), "Argument error: both arguments required.");
    }
  }
  // The rejected call for the Object class must not have left an entry behind, or a plain Object
  // would be matched by it.
  EXPECT_EQ(GestureKit::getDisplayListAdapter(make<runtime::Object>().get()), nullptr);
}

TEST(NativeDisplayListAdapterTest, TargetlessAdapterContainsNothingButWalksHierarchies) {
  auto adapter = make<NativeDisplayListAdapter>();
  auto parent = make<platform::display::Sprite>();
  auto child = make<platform::display::Sprite>();
  parent->addChild(child);
  EXPECT_EQ(adapter->target(), nullptr);
  EXPECT_FALSE(adapter->contains(child.get()));
  // The list runs from the object up through its parents, so the parent comes second. An object
  // from the other display list yields an empty list.
  auto hierarchy = adapter->getHierarchy(child.get());
  ASSERT_EQ(hierarchy.size(), 2u);
  EXPECT_EQ(hierarchy[1], parent);
  EXPECT_TRUE(adapter->getHierarchy(make<engine::display::Sprite>().get()).empty());
}

TEST(NativeDisplayListAdapterTest, StageContainsEverythingAndTargetsAreHeldWeakly) {
  auto stage = make<platform::display::Stage>(make<platform::app::NativeStage>());
  auto stageAdapter = make<NativeDisplayListAdapter>(stage);
  // The stage adapter answers yes even for null, so its answer does not depend on the object
  // passed.
  EXPECT_TRUE(stageAdapter->contains(nullptr));
  auto sprite = make<platform::display::Sprite>();
  auto spriteAdapter = make<NativeDisplayListAdapter>(sprite);
  EXPECT_TRUE(spriteAdapter->contains(sprite.get()));
  EXPECT_FALSE(spriteAdapter->contains(stage.get()));
  // This drops the test's only reference to the sprite. The adapter's target turns null because
  // the adapter does not keep the sprite alive.
  sprite = nullptr;
  EXPECT_EQ(spriteAdapter->target(), nullptr);
}

// Counts what the registry does with it.
class CountingInputAdapter : public runtime::Object, public IInputAdapter {
 public:
  void setTouchesManager(const Ref<TouchesManager>& value) override {
    manager = value;
    ++managerSets;
  }
  void init() override { ++inits; }
  Ref<TouchesManager> manager;
  int managerSets = 0, inits = 0;
};

TEST(GestureKitTest, InputAdapterIsInitialisedOnce) {
  Ref<IInputAdapter> previous = GestureKit::inputAdapter();
  auto adapter = make<CountingInputAdapter>();
  GestureKit::setInputAdapter(adapter);
  // Setting the adapter already in place does nothing, so both counters stay at 1.
  GestureKit::setInputAdapter(adapter);
  EXPECT_EQ(adapter->inits, 1);
  EXPECT_EQ(adapter->managerSets, 1);
  EXPECT_EQ(adapter->manager, GestureKit::touchesManager());
  // The registry is shared, so the earlier adapter is put back for the tests that follow.
  GestureKit::setInputAdapter(previous);
}

}  // namespace
}  // namespace gestures::core
