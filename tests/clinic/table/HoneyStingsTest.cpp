#include <cmath>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "clinic/items/Bin.h"
#include "clinic/patient/BiteBump.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/HoneyPot.h"
#include "clinic/patient/Sirse.h"
#include "clinic/scene/Scene.h"
#include "clinic/table/HoneyTable.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/display/Stage.h"
#include "testkit/DrawnKit.h"
#include "testkit/VisitKit.h"

namespace {

using clinic::patient::BiteBump;
using engine::display::DisplayObject;
using engine::display::Image;

constexpr int kHoneyStage = 5;

// The bee stings as the player meets them, for each child at both ends of the window shapes
// the picture fills (3:4 and 2:3, where the elbow and little-finger stings reach the screen's
// edges): every point of a sting's picture that shows on the screen takes the touch, and a pull
// from there by a finger that stays on the screen brings the sting out. The waste bin stands
// beside the forearm.
class HoneyCaseStings : public testkit::VisitTest,
                        public ::testing::WithParamInterface<std::tuple<const char*, int>> {
 protected:
  HoneyCaseStings() { screenWidth = std::get<1>(GetParam()); }

  clinic::table::HoneyTable& honey() { return dynamic_cast<clinic::table::HoneyTable&>(tablo()); }
  engine::display::Stage& stage() { return *engine::core::Engine::current()->stage(); }

  // The pot covers the hand's stings until it is lifted away.
  void liftThePot() {
    auto* pot = testkit::findIn<clinic::patient::HoneyPot>(*clinic::scene::Scene::child->handZoom);
    ASSERT_NE(pot, nullptr);
    const Point at = touchPoint(*pot);
    down(at);
    up(at);
    wait(1);
  }
  bool onScreen(const XY& p) {
    return p.x >= 1 && p.y >= 1 && p.x <= stage().stageWidth() - 1 &&
           p.y <= stage().stageHeight() - 1;
  }
  // Points along the middle of what `image` draws, on the stage.
  static std::vector<XY> alongPicture(Image& image, int n) {
    const testkit::Drawn d = testkit::drawnLocally(image);
    std::vector<XY> points;
    for (int i = 0; i < n; ++i) {
      points.push_back(
          G(image, d.left + (d.right - d.left) * (i + 0.5) / n, (d.top + d.bottom) / 2));
    }
    return points;
  }
  // A finger's pull: from `grab` along the sting's axis for up to `dist` of the bump's units, but
  // never off the glass. Returns how far along it got, in the bump's units.
  double pullOnScreen(const XY& grab, BiteBump& b, double dist) {
    const XY o = G(b, 0, 0), x1 = G(b, 1, 0);
    const double ux = x1.x - o.x, uy = x1.y - o.y;
    double reach = dist;
    while (reach > 0 && !onScreen({grab.x + ux * reach, grab.y + uy * reach})) reach -= 0.5;
    pullAway(grab, {grab.x - ux, grab.y - uy}, reach * std::hypot(ux, uy), 6);
    return reach;
  }
  // What a touch at `p` lands on, for the failure message.
  std::string takerAt(const XY& p) {
    DisplayObject* hit = stage().hitTest(Point(p.x, p.y), true);
    std::string name = hit ? typeid(*hit).name() : "nothing";
    for (auto* o = hit ? hit->parent() : nullptr; o; o = o->parent())
      name += std::string(" in ") + typeid(*o).name();
    return name;
  }
  bool underABee(const XY& p) {
    for (DisplayObject* o = stage().hitTest(Point(p.x, p.y), true); o; o = o->parent()) {
      if (dynamic_cast<clinic::patient::Sirse*>(o)) return true;
    }
    return false;
  }
  // The points of the sting's picture on the screen; each must take the touch (a bee flying
  // over one is seen in front of it).
  std::vector<XY> seenPoints(BiteBump& b, const std::string& which) {
    auto& picture = dynamic_cast<Image&>(*b.splinter->getChildAt(0));
    std::vector<XY> seen;
    for (const XY& p : alongPicture(picture, 9)) {
      if (!onScreen(p) || underABee(p)) continue;
      EXPECT_TRUE(hittable(*b.splinter, Point(p.x, p.y)))
          << which << ": a touch at " << p.x << ", " << p.y << " lands on " << takerAt(p);
      seen.push_back(p);
    }
    return seen;
  }
};

TEST_P(HoneyCaseStings, EachStingIsTakenWhereItShowsAndPulledOut) {
  const std::string who = std::get<0>(GetParam());
  enterByHook(who, kHoneyStage);
  liftThePot();
  screenshot("honey-stings-" + who + "-" + std::to_string(screenWidth));
  const auto bumps = honey().bumps;
  ASSERT_EQ(bumps.size(), 8u);
  for (size_t i = 0; i < bumps.size(); ++i) {
    BiteBump& b = *bumps[i];
    const std::string which = who + " sting " + std::to_string(i);
    const std::vector<XY> seen = seenPoints(b, which);
    ASSERT_FALSE(seen.empty()) << which << " shows on the screen";
    const XY root = G(b, 0, 0);
    EXPECT_FALSE(testkit::drawnOver(*honey().bin->cap, root.x, root.y))
        << which << ": the bin's lid hides its root";
    const double reach = pullOnScreen(seen[seen.size() / 2], b, 45);
    EXPECT_TRUE(b.removed) << which << ": a finger on the screen pulls it " << reach
                           << " of its units out";
    wait(0.6);  // the sting let go of fades out where the finger left it
  }
  EXPECT_EQ(honey().id, 1) << "every sting is out";
}

// The bin still opens and closes its lid under a tap on what is drawn of it: the closed lid
// and the bin's body.
TEST_P(HoneyCaseStings, ATapOnTheDrawnBinOpensAndClosesItsLid) {
  enterByHook(std::get<0>(GetParam()), kHoneyStage);
  clinic::items::Bin& bin = *honey().bin;
  auto& lid = dynamic_cast<Image&>(*bin.cap);
  for (Image* part : {&lid, bin.bin.get()}) {
    const std::vector<XY> middle = alongPicture(*part, 1);
    const bool wasOpen = bin.isOpen;
    down(middle[0]);
    up(middle[0]);
    EXPECT_NE(bin.isOpen, wasOpen) << (part == &lid ? "the lid" : "the body");
    wait(0.2);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, HoneyCaseStings,
                         ::testing::Combine(::testing::Values("girl", "boy", "afro"),
                                            ::testing::Values(360, 320)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) + "_" +
                                  (std::get<1>(info.param) == 360 ? "3x4" : "2x3");
                         });

}  // namespace
