#include <cmath>
#include <string>

#include "clinic/items/RentgenDrag.h"
#include "clinic/patient/BodyRentgenBlack.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/EyeBall.h"
#include "clinic/patient/Face.h"
#include "clinic/scene/Scene.h"
#include "engine/display/Image.h"
#include "testkit/DrawnKit.h"
#include "testkit/VisitKit.h"

namespace {

using clinic::items::RentgenDrag;
using engine::display::Image;
using testkit::Drawn;

constexpr int kRentgenStage = 2;

// The X-ray screen as a parent sees it, for each child: while it waits at home it leaves the
// patient's face in sight, and held over the body it shows the skeleton window in its picture,
// at its working tip.
class RentgenCaseScreen : public testkit::VisitTest,
                          public ::testing::WithParamInterface<const char*> {
 protected:
  RentgenDrag& screen() { return *testkit::findIn<RentgenDrag>(tablo()); }
  clinic::patient::Face& face() { return *clinic::scene::Scene::child->face; }
  // Every picture of the screen (its switch-on clip, the screen and the handle).
  std::vector<Image*> pictures() {
    std::vector<Image*> all;
    auto& parts = *screen().dragSprite;
    for (int i = 0; i < parts.numChildren(); ++i) {
      if (auto* image = dynamic_cast<Image*>(parts.getChildAt(i))) all.push_back(image);
    }
    return all;
  }
  static Drawn boundsOf(engine::display::DisplayObject& o) {
    auto b = o.getBounds(o.root());
    return {b->x, b->y, b->x + b->width, b->y + b->height};
  }
};

TEST_P(RentgenCaseScreen, WaitsBesideTheFaceAndOpensItsWindowAtItsTip) {
  const std::string who = GetParam();
  enterByHook(who, kRentgenStage);
  wait(14);
  screenshot("xray-screen-" + who + "-at-home");
  const Drawn faceShown = testkit::drawnOnStage(*face().face);
  for (Image* picture : pictures()) {
    const Drawn d = testkit::drawnOnStage(*picture);
    EXPECT_FALSE(d.overlaps(faceShown)) << who << ": the screen covers the face";
    for (auto* eye : {face().eyeball_left.get(), face().eyeball_right.get()}) {
      EXPECT_FALSE(d.overlaps(boundsOf(*eye))) << who << ": the screen covers an eye";
    }
  }

  // Held by its glass and moved over the body.
  auto& glass = *pictures().at(1);
  const XY from = C(glass);
  const XY to = C(*clinic::scene::Scene::child->body);
  finger_ = from;
  down(finger_);
  glide(to, 10);
  // It switches on from the touch: its clip plays for 0.48 s and fades out from 0.5 to 0.7 s.
  stripWithin(0.5, "xray-screen-" + who + "-switching-on", 4, 0.13);
  glide({to.x + 1, to.y}, 1);
  screenshot("xray-screen-" + who + "-over-the-body");
  auto& window = *clinic::scene::Scene::child->body_rentgen->maske;
  ASSERT_TRUE(window.visible());
  constexpr double size = 220;  // the skeleton view's round window, from its top-left corner
  const XY centre = G(window, size / 2, size / 2);
  const double radius = size / 2 * unitOf(window);
  const XY tip = tipOf(screen());
  EXPECT_LT(std::hypot(tip.x - centre.x, tip.y - centre.y), radius) << who << ": the tip";
  const Drawn shown = testkit::drawnOnStage(glass);
  EXPECT_TRUE(shown.contains(centre.x - radius, centre.y - radius) &&
              shown.contains(centre.x + radius, centre.y + radius))
      << who << ": the window lies in the screen's picture";
  lift();
}

INSTANTIATE_TEST_SUITE_P(Children, RentgenCaseScreen, ::testing::Values("girl", "boy", "afro"),
                         testkit::childName);

}  // namespace
