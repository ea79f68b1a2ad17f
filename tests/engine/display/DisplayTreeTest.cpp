/*
 * Exercises the display tree from single objects up to the stage: transforms, bounds, hit tests,
 * child lists and the events that tree changes send. The tests build small trees by hand and
 * compare exact coordinates, object identities or error messages. Two kinds of state run through
 * them: the placement of an object, which matrices and bounds are derived from, and the parent
 * links, which decide its root, its stage and who hears an event. Frame events depend on both the
 * listener and a connection to a stage.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "runtime/core/Error.h"
#include "testkit/ErrorOf.h"

namespace {

using testkit::messageOf;

using engine::display::DisplayObject;
using engine::display::Quad;
using engine::display::Sprite;
using engine::display::Stage;
using platform::geom::Matrix;
using platform::geom::Point;
using platform::geom::Rectangle;
using runtime::fn;
using runtime::make;
using runtime::Ref;
using runtime::Value;

TEST(DisplayObjectTest, MatrixFromPropertiesAndBack) {
  auto q = make<Quad>(10, 10);
  q->setX(10);
  q->setY(20);
  q->setPivotX(5);
  q->setPivotY(5);
  q->setScaleX(2);
  q->setScaleY(2);
  // The pivot is scaled before it is subtracted: tx = 10 - 5 * 2 = 0 and ty = 20 - 5 * 2 = 10.
  EXPECT_TRUE(q->transformationMatrix()->toString() == Matrix(2, 0, 0, 2, 0, 10).toString());
  // Angles are brought into the range from -pi to pi: 270 degrees reads back as -90, while pi
  // itself is kept.
  q->setRotation(3 * std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(q->rotation(), -std::numbers::pi / 2);
  q->setRotation(std::numbers::pi);
  EXPECT_DOUBLE_EQ(q->rotation(), std::numbers::pi);
  q->setAlpha(1.5);
  EXPECT_EQ(q->alpha(), 1);
  // A mirror in x is read back as a skewY of pi with no rotation, and the matrix built from those
  // properties has a = -1 again.
  q->setTransformationMatrix(make<Matrix>(-1, 0, 0, 1, 0, 0));
  EXPECT_DOUBLE_EQ(q->skewY(), std::numbers::pi);
  EXPECT_EQ(q->rotation(), 0);
  EXPECT_EQ(q->transformationMatrix()->a, -1);
  // A plain rotation, by contrast, comes back as rotation with a scale of 1, within rounding.
  auto m = make<Matrix>();
  m->rotate(0.5);
  q->setTransformationMatrix(m);
  EXPECT_NEAR(q->rotation(), 0.5, 1e-12);
  EXPECT_NEAR(q->scaleX(), 1, 1e-12);
}

TEST(DisplayObjectTest, PropertiesByName) {
  auto q = make<Quad>(10, 10);
  EXPECT_EQ(q->getProperty("width").toNumber(), 10);
  // Access by name and the typed accessors share one state: x is written by name and read with
  // x().
  q->setProperty("x", 12);
  q->setProperty("rotation", 0.25);
  q->setProperty("name", "face");
  EXPECT_EQ(q->x(), 12);
  EXPECT_EQ(q->getProperty("rotation").toNumber(), 0.25);
  EXPECT_EQ(q->getProperty("name").toString(), "face");
}

TEST(DisplayObjectTest, MatricesBetweenObjectsAndUnconnectedTrees) {
  auto parent = make<Sprite>();
  auto a = make<Quad>(1, 1);
  auto b = make<Quad>(1, 1);
  a->setX(10);
  b->setY(5);
  parent->addChild(a.get());
  parent->addChild(b.get());
  // In the parent, the origin of a is (10, 0) and that of b is (0, 5), so seen from b the origin
  // of a is (10, -5).
  auto ab = a->getTransformationMatrix(b.get());
  EXPECT_EQ(ab->tx, 10);
  EXPECT_EQ(ab->ty, -5);
  auto pa = parent->getTransformationMatrix(a.get());
  EXPECT_EQ(pa->tx, -10);
  // This quad shares no ancestor with a, so no path between the two exists and the call throws.
  auto lonely = make<Quad>(1, 1);
  EXPECT_EQ(messageOf([&] { a->getTransformationMatrix(lonely.get()); }),
            "Object not connected to target");
}

TEST(DisplayObjectTest, HitTestEdgesAndAlignPivot) {
  auto q = make<Quad>(100, 50);
  EXPECT_EQ(q->hitTest(Point(0, 0)), q.get());
  // The left and top edges belong to the quad, the right edge does not: x = 100 is already outside
  // a width of 100.
  EXPECT_EQ(q->hitTest(Point(100, 10)), nullptr);
  q->setVisible(false);
  // With true as second argument a hidden object is passed over; without it visibility does not
  // count.
  EXPECT_EQ(q->hitTest(Point(1, 1), true), nullptr);
  EXPECT_EQ(q->hitTest(Point(1, 1)), q.get());
  q->alignPivot();
  EXPECT_EQ(q->pivotX(), 50);
  EXPECT_EQ(q->pivotY(), 25);
  EXPECT_EQ(messageOf([&] { q->alignPivot("middle"); }), "Invalid horizontal alignment: middle");
}

TEST(QuadTest, BoundsAndTint) {
  auto q = make<Quad>(100, 50);
  auto parent = make<Sprite>();
  parent->addChild(q.get());
  q->setX(10);
  q->setPivotX(20);
  q->setScaleX(2);
  auto b = q->getBounds(parent.get());
  // The left edge is x - pivotX * scaleX = 10 - 20 * 2 = -30, and the width is 100 * 2.
  EXPECT_EQ(b->x, -30);
  EXPECT_EQ(b->width, 200);
  q->setScaleX(-1);
  q->setPivotX(0);
  q->setX(0);
  b = q->getBounds(parent.get());
  // A negative scale flips the quad to the range -100 to 0; the bounds keep a positive width.
  EXPECT_EQ(b->x, -100);
  EXPECT_EQ(b->width, 100);
  EXPECT_FALSE(q->tinted());
  // One vertex that is not white is enough to make the quad tinted.
  q->setVertexColor(2, 0xff0000);
  EXPECT_TRUE(q->tinted());
  q->setVertexColor(2, 0xffffff);
  EXPECT_FALSE(q->tinted());
  q->setAlpha(0.5);
  // White vertices do not clear the tint while alpha is 0.5. The alpha of 1.5 set next is clamped
  // to 1, which does.
  q->setColor(0xffffff);
  EXPECT_TRUE(q->tinted());
  q->setAlpha(1.5);
  EXPECT_FALSE(q->tinted());
}

TEST(ContainerTest, AddRemoveEventsAndIndices) {
  auto stage = make<Stage>(100, 100);
  auto container = make<Sprite>();
  auto child = make<Sprite>();
  auto grandchild = make<Quad>(5, 5);
  // Joined before the listeners exist, so this step leaves nothing in the log.
  child->addChild(grandchild.get());
  std::vector<std::string> log;
  child->addEventListener("added", fn([&] { log.push_back("added child"); }));
  container->addEventListener("added", fn([&] { log.push_back("added container"); }));
  grandchild->addEventListener("addedToStage", fn([&] { log.push_back("grandchild on stage"); }));
  stage->addChild(container.get());
  container->addChild(child.get());
  // The second "added container" is the child's event bubbling up. The grandchild hears of the
  // stage because the container was already on it when the child was added.
  EXPECT_EQ(log, (std::vector<std::string>{"added container", "added child", "added container",
                                           "grandchild on stage"}));
  // The container holds one child, so index 2 lies beyond the end of the list.
  EXPECT_EQ(messageOf([&] { container->addChildAt(child.get(), 2); }), "Invalid child index");
  EXPECT_EQ(messageOf([&] { child->addChild(container.get()); }),
            "An object cannot be added as a child to itself or one of its children (or children's "
            "children, etc.)");
  EXPECT_TRUE(container->contains(grandchild.get()));
  // The root is the object directly below the stage, not the stage itself.
  EXPECT_EQ(grandchild->root(), container.get());
  EXPECT_EQ(grandchild->stage(), stage.get());
  // Removing the child clears its parent and cuts its whole subtree off the stage, as the
  // grandchild shows.
  Ref<DisplayObject> removed = container->removeChildAt(0);
  EXPECT_EQ(removed->parent(), nullptr);
  EXPECT_EQ(grandchild->stage(), nullptr);
  auto a = make<Quad>(1, 1), b = make<Quad>(1, 1);
  b->setName("x");
  container->addChild(a.get());
  container->addChild(b.get());
  // A missing name is a search key of its own: it finds a, which was given no name.
  EXPECT_EQ(container->getChildByName(std::nullopt), a.get());
  EXPECT_EQ(container->getChildByName("x"), b.get());
  // A comparison that calls everything equal must keep the order, so the sort has to be stable.
  container->sortChildren([](DisplayObject*, DisplayObject*) { return 0.0; });
  EXPECT_EQ(container->getChildAt(0), a.get());
  // Adding a child that is already in the list moves it to the end and leaves the count at two.
  container->addChild(a.get());
  EXPECT_EQ(container->getChildAt(1), a.get());
  // The begin index lies after the end index, so the range is empty and nothing is removed.
  container->removeChildren(2, 1);
  EXPECT_EQ(container->numChildren(), 2);
}

TEST(ContainerTest, BoundsHitTestAndBroadcast) {
  auto c = make<Sprite>();
  c->setX(10);
  c->setY(20);
  auto parent = make<Sprite>();
  parent->addChild(c.get());
  // A container without children still has a position: its bounds are an empty rectangle at its
  // origin.
  EXPECT_TRUE(c->getBounds(parent.get())->equals(make<Rectangle>(10, 20, 0, 0)));
  auto back = make<Quad>(10, 10), front = make<Quad>(10, 10);
  c->addChild(back.get());
  c->addChild(front.get());
  // Both quads cover the point; the one added last lies on top and wins.
  EXPECT_EQ(c->hitTest(Point(5, 5)), front.get());
  int sibling = 0;
  // The receivers are fixed before the first listener runs, so front still hears the event after
  // back has removed it.
  back->addEventListener("ping", fn([&] { c->removeChild(front.get()); }));
  front->addEventListener("ping", fn([&] { ++sibling; }));
  c->broadcastEventWith("ping");
  EXPECT_EQ(sibling, 1);
  auto bubbling = make<engine::events::Event>("x", true);
  EXPECT_EQ(messageOf([&] { c->broadcastEvent(*bubbling); }),
            "Broadcast of bubbling events is prohibited");
}

TEST(SpriteTest, ClipRectLimitsBoundsAndHits) {
  auto s = make<Sprite>();
  s->addChild(make<Quad>(100, 100).get());
  EXPECT_EQ(s->getClipRect(s.get()), nullptr);
  s->setClipRect(make<Rectangle>(0, 0, 50, 50));
  // The second call must write into the rectangle already held, which the comparison of addresses
  // shows.
  Rectangle* kept = s->clipRect().get();
  s->setClipRect(make<Rectangle>(0, 0, 40, 40));
  EXPECT_EQ(s->clipRect().get(), kept);
  EXPECT_TRUE(s->getBounds(s.get())->equals(make<Rectangle>(0, 0, 40, 40)));
  EXPECT_EQ(s->hitTest(Point(60, 60)), nullptr);
  // This clip does not touch the 100 by 100 content; the empty result lies at 0, 0 and not at the
  // clip's corner.
  s->setClipRect(make<Rectangle>(200, 200, 10, 10));
  EXPECT_TRUE(s->getBounds(s.get())->equals(make<Rectangle>(0, 0, 0, 0)));
}

TEST(StageTest, EnterFrameRegistrationRefusedSettersAndHitTest) {
  auto stage = make<Stage>(100, 50);
  auto q = make<Quad>(10, 10);
  int frames = 0;
  auto listener = fn([&] { ++frames; });
  q->addEventListener("enterFrame", listener);
  q->addEventListener("enterFrame", listener);
  stage->advanceTime(0.1);
  // Off the stage the quad hears no frames. Once it is added, the listener given twice still
  // counts once per frame.
  EXPECT_EQ(frames, 0);
  stage->addChild(q.get());
  stage->advanceTime(0.1);
  EXPECT_EQ(frames, 1);
  stage->removeChild(q.get());
  stage->advanceTime(0.1);
  EXPECT_EQ(frames, 1);
  stage->addChild(q.get());
  // An empty type removes every listener and must leave nothing registered on the stage.
  q->removeEventListeners(std::string());
  // If the stage had kept an old registration, this one would come on top of it and the next frame
  // would count twice.
  q->addEventListener("enterFrame", listener);
  stage->advanceTime(0.1);
  EXPECT_EQ(frames, 2);
  q->removeEventListener("enterFrame", listener);
  stage->advanceTime(0.1);
  EXPECT_EQ(frames, 2);

  EXPECT_EQ(messageOf([&] { stage->setX(1); }), "Cannot set x-coordinate of stage");
  EXPECT_EQ(messageOf([&] { stage->setScaleY(2); }), "Cannot scale stage");
  stage->setAlpha(0.5);
  EXPECT_EQ(stage->alpha(), 0.5);
  // The stage counts its far corner as inside, unlike a quad; a child under the point takes
  // precedence over the stage.
  EXPECT_EQ(stage->hitTest(Point(100, 50)), stage.get());
  EXPECT_EQ(stage->hitTest(Point(-0.5, 10)), nullptr);
  EXPECT_EQ(stage->hitTest(Point(5, 5)), q.get());
}

}  // namespace
