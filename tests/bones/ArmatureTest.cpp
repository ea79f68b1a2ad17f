/*
 * Builds small armatures by hand and checks how bones and slots behave as a tree. The transform
 * and stacking tests write to a node's origin, tween or offset values, run advanceTime(0), then
 * read the derived global values or the sprite's child order. The zero step still recomputes
 * transforms and applies a pending z-order sort, so those reads must come after it. Other tests
 * cover moving and removing subtrees, name lookup, disposal and the sound event singleton.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "RigKit.h"
#include "bones/events/ArmatureEvent.h"
#include "bones/events/SoundEventManager.h"
#include "engine/display/Sprite.h"
#include "runtime/core/Error.h"
#include "runtime/core/Function.h"
#include "testkit/ErrorOf.h"

namespace {

using testkit::describedErrorOf;

using namespace bones;
namespace kit = bones::testing;
using engine::display::Sprite;
using runtime::make;
using runtime::Ref;
constexpr double kHalfPi = std::numbers::pi / 2;

Ref<Sprite> spriteOf(const Armature& armature) {
  return runtime::dynamicRef<Sprite>(armature.display());
}

TEST(ArmatureNodeTest, GlobalTransformComposesThroughTheParent) {
  auto rig = kit::armature();
  auto root = kit::bone(*rig, "root");
  auto child = kit::bone(*rig, "child", "root");
  root->origin->x = 10;
  root->origin->y = 20;
  rig->advanceTime(0);
  const auto& m = *root->_globalTransformMatrix;
  EXPECT_EQ(root->global->x, 10);
  EXPECT_EQ(root->global->y, 20);
  EXPECT_EQ((std::vector<double>{m.a, m.b, m.c, m.d, m.tx, m.ty}),
            (std::vector<double>{1, 0, 0, 1, 10, 20}));

  // A quarter turn of the root carries the child's local (10, 0) to (0, 10). The cosine of this
  // angle is not exactly zero in a double, hence the tolerance.
  root->origin->x = root->origin->y = 0;
  root->origin->skewX = root->origin->skewY = kHalfPi;
  child->origin->x = 10;
  rig->advanceTime(0);
  EXPECT_NEAR(child->global->x, 0, 1e-12);
  EXPECT_NEAR(child->global->y, 10, 1e-12);
  EXPECT_NEAR(child->global->skewX, kHalfPi, 1e-12);
  // fixedRotation drops the inherited angle but not the turned position: y stays 10 while the skew
  // becomes exactly 0.
  child->fixedRotation = true;
  rig->advanceTime(0);
  EXPECT_NEAR(child->global->y, 10, 1e-12);
  EXPECT_EQ(child->global->skewX, 0);
}

TEST(ArmatureNodeTest, ScaleModeDecidesWhoInheritsTheParentScale) {
  auto rig = kit::armature();
  auto root = kit::bone(*rig, "root");
  auto child = kit::bone(*rig, "child", "root");
  auto slot = kit::slot(*root, "s", 0, {make<Sprite>()});
  // The root's 2 stretches the child's position, 10 * 2 = 20, but not the child's own scale, while
  // the slot does take it. The mode is set on the parent, not on the node that inherits.
  root->origin->scaleX = root->origin->scaleY = 2;
  child->origin->x = 10;
  rig->advanceTime(0);
  EXPECT_EQ(child->global->x, 20);
  EXPECT_EQ(child->global->scaleX, 1);
  EXPECT_EQ(slot->global->scaleX, 2);
  root->scaleMode = 2;
  rig->advanceTime(0);
  EXPECT_EQ(child->global->scaleX, 2);
  // Origin 1 plus tween 0.5, times offset 2.
  root->scaleMode = 1;
  child->_tween->scaleX = 0.5;
  child->offset->scaleX = 2;
  // The root's global values stand from the last pass, so updating the child alone is enough. Had
  // the root's scale been passed on too, the result would be 6.
  child->update();
  EXPECT_EQ(child->global->scaleX, 3);
}

TEST(ArmatureNodeTest, TreeRulesAndErrors) {
  auto rig = kit::armature();
  auto root = kit::bone(*rig, "root");
  auto arm = kit::bone(*rig, "arm", "root");
  auto hand = kit::bone(*rig, "hand", "arm");
  const std::string loop =
      "ArgumentError: An Bone cannot be added as a child to itself or one of its children (or "
      "children's children, etc.)";
  // Either call would close a loop in the tree: a bone under itself, or an ancestor under its
  // descendant.
  EXPECT_EQ(describedErrorOf([&] { arm->addChild(arm); }), loop);
  EXPECT_EQ(describedErrorOf([&] { arm->addChild(root); }), loop);
  EXPECT_EQ(describedErrorOf([&] { arm->addChild(nullptr); }), "ArgumentError: ");
  EXPECT_EQ(describedErrorOf([&] { arm->removeChild(root); }), "ArgumentError: ");
  EXPECT_EQ(describedErrorOf([&] { rig->addBone(make<Bone>(), "nobody"); }), "ArgumentError: ");
  EXPECT_EQ(describedErrorOf([&] { rig->removeBone(make<Bone>()); }), "ArgumentError: ");
  EXPECT_EQ(describedErrorOf([&] { rig->removeSlot(nullptr); }), "ArgumentError: ");
  // A bone does not contain itself, but the search goes below direct children: hand is two levels
  // under root.
  EXPECT_FALSE(arm->contains(arm.get()));
  EXPECT_TRUE(root->contains(hand.get()));

  // Moving a subtree to another armature takes its slots with it.
  auto slot = kit::slot(*hand, "h", 0, {make<Sprite>()});
  auto other = kit::armature();
  auto otherRoot = kit::bone(*other, "otherRoot");
  // arm still hangs under root here, so adding it elsewhere must also detach it. hand is not named
  // in the call; finding it in the new armature shows that registration follows the subtree.
  otherRoot->addChild(arm);
  EXPECT_EQ(rig->getBone("hand"), nullptr);
  EXPECT_EQ(other->getBone("hand"), hand);
  EXPECT_EQ(other->getSlot("h"), slot);
  EXPECT_NE(slot->display(), nullptr);
  EXPECT_EQ(spriteOf(*rig)->numChildren(), 0);
  EXPECT_EQ(spriteOf(*other)->numChildren(), 1);

  // The main slot is not replaced when removed; a later slot takes the place.
  auto second = kit::slot(*hand, "h2", 0, {make<Sprite>()});
  EXPECT_EQ(hand->slot(), slot.get());
  hand->removeChild(slot);
  EXPECT_EQ(hand->slot(), nullptr);
  auto third = kit::slot(*hand, "h3", 0, {make<Sprite>()});
  EXPECT_EQ(hand->slot(), third.get());
  // hand goes with arm, and the slots h2 and h3 go with hand, which leaves otherRoot alone.
  other->removeBoneByName("arm");
  EXPECT_EQ(other->getBones().size(), 1u);
  EXPECT_EQ(other->getSlots().size(), 0u);
}

TEST(ArmatureNodeTest, BonesAddedChildFirstStillUpdateParentsFirst) {
  auto rig = kit::armature();
  auto child = make<Bone>();
  child->name = "child";
  auto parent = make<Bone>();
  parent->name = "parent";
  rig->addBone(child);
  parent->origin->x = 5;
  child->origin->x = 1;
  rig->addBone(parent);
  // Linking does not reorder the list at once. The update must still take the parent first to
  // reach 5 + 1 = 6; in list order the child would miss the parent's 5.
  parent->addChild(child);
  EXPECT_EQ(rig->bones().front(), child);
  rig->advanceTime(0);
  EXPECT_EQ(child->global->x, 6);
  // Two bones of one name: the one nearer the end of the list wins.
  auto twin = kit::bone(*rig, "child");
  EXPECT_EQ(rig->getBone("child"), twin);
  auto copy = rig->getBones();
  copy.clear();
  EXPECT_EQ(rig->bones().size(), 3u);
}

TEST(ArmatureNodeTest, SlotsStackByZOrderAndReportIt) {
  auto rig = kit::armature();
  auto root = kit::bone(*rig, "root");
  std::vector<Ref<Sprite>> displays{make<Sprite>(), make<Sprite>(), make<Sprite>()};
  auto s2 = kit::slot(*root, "s2", 2, {displays[0]});
  auto s0 = kit::slot(*root, "s0", 0, {displays[1]});
  auto s1 = kit::slot(*root, "s1", 1, {displays[2]});
  int updates = 0;
  rig->addEventListener(events::ArmatureEvent::Z_ORDER_UPDATED,
                        runtime::fn([&](const Ref<platform::events::Event>&) { ++updates; }));
  // One pass sorts the three slots and sends one event. The slot list runs from highest z to
  // lowest, the sprite's children the other way, because a later child is drawn on top.
  rig->advanceTime(0);
  EXPECT_EQ(rig->slots(), (std::vector<Ref<Slot>>{s2, s1, s0}));
  EXPECT_EQ(spriteOf(*rig)->getChildAt(2), displays[0].get());
  EXPECT_EQ(spriteOf(*rig)->getChildAt(0), displays[1].get());
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(rig->getSlotByDisplay(displays[2]), s1);
  EXPECT_EQ(rig->getBoneByDisplay(displays[2]), root.get());
  EXPECT_EQ(rig->getSlotByDisplay(nullptr), nullptr);

  s0->setZOrder(0);  // unchanged: no re-sort
  EXPECT_FALSE(rig->_slotsZOrderChanged);
  s0->_tweenZorder = 1;
  // The setter allows for the tween's share of 1, so zOrder() reads 5, not 6. s0 now passes s2 at
  // 2, and its display moves from the bottom to index 2.
  s0->setZOrder(5);
  EXPECT_EQ(s0->zOrder(), 5);
  EXPECT_TRUE(rig->_slotsZOrderChanged);
  rig->advanceTime(0);
  EXPECT_EQ(spriteOf(*rig)->getChildAt(2), displays[1].get());
  EXPECT_EQ(updates, 2);
}

TEST(ArmatureNodeTest, DisposeReleasesOnce) {
  auto rig = kit::armature();
  auto root = kit::bone(*rig, "root");
  kit::slot(*root, "s", 0, {make<Sprite>()});
  rig->dispose();
  EXPECT_EQ(rig->animation(), nullptr);
  EXPECT_TRUE(rig->bones().empty());
  rig->dispose();
  EXPECT_EQ(spriteOf(*rig)->numChildren(), 1);  // the displays stay where they are
}

TEST(SoundEventManagerTest, IsASingleton) {
  // This line also makes sure the instance exists before the next one tries to construct a second.
  EXPECT_EQ(events::SoundEventManager::getInstance(), events::SoundEventManager::getInstance());
  EXPECT_EQ(describedErrorOf([] { make<events::SoundEventManager>(); }),
            "IllegalOperationError: Singleton already constructed!");
}

}  // namespace
