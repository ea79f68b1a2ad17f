#include <algorithm>
#include <functional>

#include "clinic/patient/BiteBump.h"
#include "clinic/patient/BodyHoney.h"
#include "clinic/patient/HandHoney.h"
#include "clinic/patient/HoneyPot.h"
#include "clinic/patient/Moustache.h"
#include "clinic/patient/Sirse.h"
#include "clinic/scene/Particles.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/HomeScene.h"
#include "clinic/table/HoneyTable.h"
#include "testkit/VisitKit.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"

namespace {

using clinic::patient::BiteBump;
using clinic::patient::HandHoney;
using clinic::patient::HoneyPot;
using clinic::patient::Sirse;
using clinic::scene::ChildScene;
using clinic::shell::Game;
using clinic::table::HoneyTable;
using tools::utils::SoundManager;

constexpr int kHoneyStage = 5;

// The bee-sting case played through the player's touches: the pot, the stings, the cream, the
// bee and the moustache, from the entry to the return to the menu.
class HoneyCase : public testkit::VisitTest {
 protected:
  ChildScene& enter(const std::string& character = "girl") {
    ChildScene& visit = enterByHook(character, kHoneyStage);
    countSounds();
    return visit;
  }
  HoneyTable& honey() { return dynamic_cast<HoneyTable&>(tablo()); }
  clinic::patient::Child& child() { return *clinic::scene::Scene::child.get(); }
  clinic::patient::Moustache& moustache() { return *child().face->moustache; }
  Sirse& bee() { return *honey().sirses.at(0); }
  HandHoney& hand() { return dynamic_cast<HandHoney&>(*child().handZoom); }
  bool buzzing() {
    auto* record = SoundManager::record("sirse_sound");
    return record && record->playing;
  }
  // The pot is a child of the hand close-up; no field holds it.
  HoneyPot* pot() {
    for (int i = 0; i < hand().numChildren(); ++i) {
      if (auto* found = dynamic_cast<HoneyPot*>(hand().getChildAt(i))) return found;
    }
    return nullptr;
  }
  bool all(bool BiteBump::*flag) {
    const auto& bumps = honey().bumps;
    return std::all_of(bumps.begin(), bumps.end(), [flag](const auto& b) { return (*b).*flag; });
  }
  // Moves the held tool in 9 steps so that its working tip ends at `target`.
  void moveTipTo(Tool& tool, const XY& target) {
    const XY tip = tipOf(tool);
    const XY start = finger_;
    const XY end{target.x - (tip.x - start.x), target.y - (tip.y - start.y)};
    for (int i = 1; i <= 9; ++i) {
      finger_ = {start.x + (end.x - start.x) * i / 9, start.y + (end.y - start.y) * i / 9};
      move(finger_);
    }
  }

  // Step 1: the pot is picked up and let go of; the pot bee flies off, the pot falls away.
  void liftThePot() {
    ASSERT_NE(pot(), nullptr);
    Sirse& potBee = *hand().sirsesMcs.at(0);
    const XY at = xy(touchPoint(*pot()));
    down(at);
    up(at);
    wait(1.6);
    EXPECT_EQ(pot(), nullptr) << "the pot fell away";
    EXPECT_NEAR(potBee.x(), -500, 1) << "the pot bee flew off";
    EXPECT_NEAR(potBee.y(), -200, 1);
  }
  // The visible area on the stage (the screen size is given in the scene's space).
  struct Screen {
    double x, y, width, height;
    bool contains(const XY& p) const {
      return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
  };
  Screen visibleArea() {
    const auto& area = *Game::screenSize();
    const XY topLeft = G(*game().currentScene(), area.x, area.y);
    return {topLeft.x, topLeft.y, area.width, area.height};
  }
  // A point of `object` inside the visible area where a touch reaches it: the part of the
  // patient near the screen's edge may be cut off.
  XY reachable(Object& object) {
    return reachable(object, [&](const Point& p) { return hittable(object, p); });
  }
  // A point inside the visible area where `object`'s own shape lies, covered or not.
  XY under(Object& object) {
    return reachable(object, [&](const Point& p) {
      return object.hitTest(*object.globalToLocal(p)) != nullptr;
    });
  }
  XY reachable(Object& object, const std::function<bool(const Point&)>& hits) {
    auto bounds = object.getBounds(object.root());
    const Screen screen = visibleArea();
    const double left = std::max(bounds->x, screen.x + 1);
    const double right = std::min(bounds->x + bounds->width, screen.x + screen.width - 1);
    const double top = std::max(bounds->y, screen.y + 1);
    const double bottom = std::min(bounds->y + bounds->height, screen.y + screen.height - 1);
    for (int gy = 0; gy <= 8; ++gy) {
      for (int gx = 0; gx <= 8; ++gx) {
        const Point p(left + (right - left) * (4 + (gx % 2 ? 1 : -1) * (gx + 1) / 2) / 8,
                      top + (bottom - top) * (4 + (gy % 2 ? 1 : -1) * (gy + 1) / 2) / 8);
        if (hits(p)) return {p.x, p.y};
      }
    }
    ADD_FAILURE() << "no reachable point";
    return C(object);
  }
  // Pulls a sting out from a point inside the screen: along its axis, or, where that would leave
  // the screen, straight up or down (only the part along the axis counts).
  void pullSting(BiteBump& b) {
    const XY grab = reachable(*b.splinter);
    const XY o = G(b, 0, 0), x1 = G(b, 1, 0);
    const double ux = x1.x - o.x, uy = x1.y - o.y;
    constexpr double kDist = 45;
    if (visibleArea().contains({grab.x + ux * kDist, grab.y + uy * kDist})) {
      pull(grab, b, kDist);
      return;
    }
    const double down = kDist * (ux * ux + uy * uy) / uy;
    finger_ = grab;
    VisitTest::down(finger_);
    for (int i = 1; i <= 6; ++i) move(finger_ = {grab.x, grab.y + down * i / 6});
    up(finger_);
  }
  // Step 2: every sting is pulled out.
  void pullTheStings() {
    const auto bumps = honey().bumps;
    ASSERT_EQ(bumps.size(), 8u);
    for (const auto& b : bumps) {
      pullSting(*b);
      EXPECT_TRUE(b->removed) << (&b - &bumps[0]);
    }
    EXPECT_EQ(honey().id, 1);
  }
  // Step 3: the tube squeezes out the blob, which is rubbed over every bump in one drag.
  void creamTheBumps() {
    wait(1.1);
    ASSERT_TRUE(honey().creameTube);
    auto& cream = *honey().cream;
    EXPECT_FALSE(cream.visible()) << "the blob waits inside the tube";
    tap(*honey().creameTube);
    EXPECT_TRUE(cream.visible());
    EXPECT_DOUBLE_EQ(cream.x(), 50);
    EXPECT_DOUBLE_EQ(cream.y(), -10);
    wait(0.35);
    EXPECT_DOUBLE_EQ(cream.scaleX(), 0.3);
    screenshot("honey-cream-squeezed");
    finger_ = xy(touchPoint(cream));
    down(finger_);
    for (const auto& b : honey().bumps) {
      moveTipTo(cream, under(*b));
      jiggle(12);
      EXPECT_TRUE(b->cleared);
    }
    screenshot("honey-cream-rubbed");
    lift();
    EXPECT_EQ(honey().id, 2);
    wait(0.6);
    EXPECT_FALSE(cream.visible()) << "a released blob hides";
    ASSERT_TRUE(honey().napkin);
    EXPECT_DOUBLE_EQ(honey().napkin->x(), 50);
    EXPECT_DOUBLE_EQ(honey().napkin->y(), -10);
    EXPECT_DOUBLE_EQ(honey().creameTube->x(), -80);
  }
  // Step 4: the flying bee is tapped once it is in sight and free to touch.
  void tapTheBee() {
    Sirse& b = bee();
    XY c{0, 0};
    const auto inReach = [&] {
      c = C(b);
      return visibleArea().contains(c) && hittable(b, Point(c.x, c.y));
    };
    runUntil(inReach, 12, "the bee in reach");
    screenshot("honey-bee-in-reach");
    runUntil(inReach, 12, "the bee in reach");
    down(c);
    EXPECT_TRUE(b.removed);
    EXPECT_FALSE(buzzing()) << "the last bee takes the buzz with it";
    up(c);
    EXPECT_EQ(sounds["kick_fly"], 1);
  }
  // Step 5: the napkin wipes the moustache in one drag.
  void wipeTheMoustache() {
    dragTip(*honey().napkin, C(moustache()));
    jiggle(16);
    EXPECT_TRUE(moustache().cleared);
    lift();
  }
  // The finale runs once and the visit returns to the menu with nothing left pending.
  void finale() {
    expectFinaleShows();
    screenshot("honey-finale");
    returnToMenu(7);
    EXPECT_EQ(sounds["P_plojimai"], 1);
    EXPECT_TRUE(tools::utils::Time::functions() == nullptr ||
                tools::utils::Time::functions()->empty());
    EXPECT_FALSE(clinic::scene::Scene::honeyTable);
  }
};

TEST_F(HoneyCase, IsPlayedFromThePotToTheMoustacheAndTheBeeLast) {
  ChildScene& visit = enter();
  EXPECT_EQ(visit.stageData->id, "honey");
  EXPECT_EQ(honey().bumps.size(), 8u);
  EXPECT_EQ(honey().sirses.size(), 1u) << "only the patient's bee";
  EXPECT_TRUE(buzzing());
  wait(0.5);
  screenshot("honey-start");
  liftThePot();
  pullTheStings();
  screenshot("honey-stings-out");
  creamTheBumps();
  screenshot("honey-napkin-box");
  wipeTheMoustache();
  EXPECT_EQ(sounds["P_plojimai"], 0) << "a bee is still flying";
  tapTheBee();
  EXPECT_EQ(sounds["P_plojimai"], 1) << "the finale at once";
  finale();
}

TEST_F(HoneyCase, TheBeeMayGoFirstAndTheMoustacheEndsTheCase) {
  enter("boy");
  tapTheBee();
  EXPECT_EQ(sounds["P_plojimai"], 0);
  liftThePot();
  pullTheStings();
  creamTheBumps();
  wipeTheMoustache();
  EXPECT_EQ(sounds["P_plojimai"], 1);
  finale();
}

TEST_F(HoneyCase, ToolsLetGoOfAwayFromTheirTargetsChangeNothing) {
  enter("afro");
  // The blob hides in the tube until it is squeezed out: a touch there takes nothing.
  liftThePot();
  pullTheStings();
  wait(1.1);
  auto& cream = *honey().cream;
  const XY blob = G(honey(), 50, -10);
  down(blob);
  up(blob);
  EXPECT_EQ(tablo().dragItem, nullptr);
  tap(*honey().creameTube);
  wait(0.35);
  tap(*honey().creameTube);
  EXPECT_DOUBLE_EQ(cream.scaleX(), 0.3) << "a second tap while the blob waits does nothing";
  const XY away = G(tablo(), 0, -300);
  dragTip(cream, away);
  lift();
  wait(0.3);
  EXPECT_FALSE(cream.visible());
  EXPECT_DOUBLE_EQ(cream.x(), 50);
  EXPECT_EQ(honey().id, 1);

  // A napkin let go of away from the moustache goes into the bin and a fresh one takes its place.
  for (const auto& b : honey().bumps) {
    while (!b->cleared) b->clear();
  }
  wait(0.6);
  auto first = honey().napkin;
  dragTip(*first, G(tablo(), 100, -60));
  lift();
  EXPECT_EQ(first->parent(), tablo().bin.get());
  ASSERT_NE(honey().napkin, first);
  EXPECT_DOUBLE_EQ(honey().napkin->x(), 50);
  EXPECT_FALSE(moustache().cleared);
  EXPECT_EQ(honey().id, 2);
  // Fourteen wipes leave the moustache faint; the fifteenth clears it; a bee still flies.
  for (int i = 0; i < 14; ++i) moustache().clear();
  EXPECT_FALSE(moustache().cleared);
  EXPECT_NEAR(moustache().img->alpha(), 0.44, 1e-9);
  moustache().clear();
  EXPECT_TRUE(moustache().cleared);
  EXPECT_EQ(sounds["P_plojimai"], 0);
  honey().setState(1);
  wait(1.2);
  EXPECT_EQ(honey().id, 2) << "the case never steps back";
}

TEST_F(HoneyCase, TheAfroIsPlayedFromThePotToTheFinale) {
  enter("afro");
  wait(0.5);
  screenshot("honey-afro-start");
  liftThePot();
  pullTheStings();
  creamTheBumps();
  screenshot("honey-afro-napkin-box");
  wipeTheMoustache();
  tapTheBee();
  EXPECT_EQ(sounds["P_plojimai"], 1);
  finale();
}

// A falling bee touched again spins and falls anew from where it is, with its sound and the
// table's check, and is gone once fallen; the body's foam is ready but idle until started, and
// `stop` ends it.
TEST_F(HoneyCase, AFallingBeeTouchedAgainFallsAnewAndTheBodyFoamWaits) {
  enter();
  auto& body = dynamic_cast<clinic::patient::BodyHoney&>(*child().body);
  ASSERT_TRUE(body.prt);
  EXPECT_EQ(body.prt->parent(), &body);
  EXPECT_FALSE(body.prt->started);
  EXPECT_DOUBLE_EQ(body.prt->interval(), 0.05);
  ASSERT_TRUE(body.bdata);
  EXPECT_GT(body.bdata->width(), 0);
  body.prt->start();
  body.stop();
  EXPECT_FALSE(body.prt->started);

  Sirse& b = bee();
  XY c{0, 0};
  runUntil(
      [&] {
        c = C(b);
        return visibleArea().contains(c) && hittable(b, Point(c.x, c.y));
      },
      12, "the bee in reach");
  down(c);
  up(c);
  EXPECT_EQ(sounds["kick_fly"], 1);
  wait(0.2);
  c = C(b);
  ASSERT_TRUE(hittable(b, Point(c.x, c.y))) << "the falling bee is still there to touch";
  down(c);
  up(c);
  EXPECT_EQ(sounds["kick_fly"], 2) << "the whole response again";
  EXPECT_TRUE(b.removed);
  wait(1.0);
  EXPECT_EQ(b.parent(), nullptr) << "gone once fallen";
}

// The table's own rows, each step called directly: the patient left in place, what each step lays
// out and sounds, and when.
TEST_F(HoneyCase, TheTableLaysOutItsRowsAndTimesItsSteps) {
  using testkit::held;
  using T = HoneyTable;
  enter();
  HoneyTable& t = honey();
  expectPose(child(), {192, 256, 0, 1});
  expectPose(*child().background, {-192, -256, 0, 1});

  const auto burst = clinic::scene::Particles::createTableParticle();
  const auto expectBurst = [&](double x) {
    EXPECT_EQ(burst->parent(), &t);
    EXPECT_DOUBLE_EQ(burst->x(), x);
    EXPECT_DOUBLE_EQ(burst->y(), 0);
  };
  // A step's creator comes by a delayed call: it is timed as the step runs it, and its row is
  // checked on a second run of the same call, made at once.
  const auto creatorOf = [] {
    const auto* pending = tools::utils::Time::functions();
    return pending && !pending->empty() ? pending->back().func : nullptr;
  };
  const auto rerun = [](const runtime::Ref<runtime::Function>& creator) {
    return [creator] { (*creator)(); };
  };

  t.setState(1);
  const auto cream = creatorOf();
  ASSERT_TRUE(cream);
  expectMoments({{1, "the cream tube", [&] { return t.creameTube != nullptr; }},
                 {1, "the burst", [&] { return burst->parent() == &t && burst->isEmitting(); }},
                 {1 + 0.3, "the burst's end", [&] { return !burst->isEmitting(); }}});
  expectBurst(0);
  // clang-format off
  expectCreatorRows({
      {"cream", rerun(cream), "Raktas_01",
       {{"tube", held(t, &T::creameTube), std::nullopt, false, false, false,
         {0, 0, 0, 0.1}, 0.3, {0, 0, 0, 0.5}, false, false},
        {"blob", held(t, &T::cream), XY{50, -10}, true, false, false,
         {50, -10, 0, 0.5}, 0, {50, -10, 0, 0.5}, false, false}}},
  });
  // clang-format on
  EXPECT_FALSE(t.cream->visible()) << "the blob waits in the tube";
  auto& tube = *t.creameTube;
  EXPECT_NEAR(tube.pivotX(), tube.width() / tube.scaleX() * 0.5, 1e-9);
  EXPECT_NEAR(tube.pivotY(), tube.height() / tube.scaleY() * 0.5, 1e-9);

  // The second step moves the blob home to (-20, -10) at once, without its start callback, and
  // slides the tube to -80 in 0.3 s; the napkin box comes 0.5 s later.
  t.setState(2);
  const auto box = creatorOf();
  ASSERT_TRUE(box);
  EXPECT_DOUBLE_EQ(t.cream->defaultPosition()->x, -20);
  EXPECT_DOUBLE_EQ(t.cream->defaultPosition()->y, -10);
  EXPECT_DOUBLE_EQ(t.cream->x(), -20);
  EXPECT_DOUBLE_EQ(t.cream->y(), -10);
  EXPECT_FALSE(t.cream->onStartDrag);
  expectMoments({{0.3, "the tube's slide", [&] { return tube.x() == -80; }},
                 {0.5, "the napkin box", [&] { return t.box != nullptr; }},
                 {0.5, "the burst", [&] { return burst->x() == 50 && burst->isEmitting(); }}});
  // clang-format off
  expectCreatorRows({
      {"napkin box", rerun(box), "Raktas_01",
       {{"box", held(t, &T::box), std::nullopt, false, false, false,
         {50, 0, 0, 0.1}, 0.3, {50, 0, 0, 0.5}, false, false},
        // The napkin's stop lays the next one: which tool wipes the moustache is this game's.
        {"napkin", held(t, &T::napkin), XY{50, -10}, false, true, false,
         {50, -10, 0, 0.5}, 0, {50, -10, 0, 0.5}, false, false}}},
  });
  // clang-format on
  expectBurst(50);
  EXPECT_FALSE(burst->isEmitting());
}

}  // namespace
