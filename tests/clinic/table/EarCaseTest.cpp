#include <cmath>
#include <utility>

#include "clinic/items/CottonDrag.h"
#include "clinic/items/CottonDrag2.h"
#include "clinic/items/PipetteDrag.h"
#include "clinic/patient/Bandage.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/EarSick.h"
#include "clinic/patient/Mushroom2.h"
#include "clinic/scene/ChildScene.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/AssetsOrganizer.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/HomeScene.h"
#include "clinic/table/MushromTable.h"
#include "testkit/VisitKit.h"
#include "tools/utils/Time.h"

namespace {

using clinic::items::CottonDrag;
using clinic::items::CottonDrag2;
using clinic::items::PipetteDrag;
using clinic::patient::Bandage;
using clinic::patient::EarSick;
using clinic::patient::Mushroom2;
using clinic::scene::ChildScene;
using clinic::shell::Game;
using clinic::table::MushromTable;
using platform::geom::Point;

constexpr int kEarCase = 0;

class EarCaseTest : public testkit::VisitTest {
 protected:
  MushromTable& enter(const std::string& character = "girl") {
    enterByHook(character, kEarCase);
    return table();
  }
  static MushromTable& table() { return *clinic::scene::Scene::mushroomTable; }
  static EarSick& ear(bool left) {
    auto& face = *clinic::scene::Scene::child->face;
    return EarSick::of(left ? face.ausis_sick_left : face.ausis_sick_right);
  }
  static Bandage* bandageOf(EarSick& ear) {
    for (int i = 0; i < ear.numChildren(); ++i) {
      if (auto* found = dynamic_cast<Bandage*>(ear.getChildAt(i))) return found;
    }
    return nullptr;
  }

  // Lifts the ear's bandage and throws it away.
  void unbandage(EarSick& ear) {
    Bandage* bandage = bandageOf(ear);
    ASSERT_NE(bandage, nullptr);
    const XY at = xy(touchPoint(*bandage->bandage));
    down(at);
    EXPECT_TRUE(bandage->removed) << "lifting counts as removal";
    up(at);
  }
  // Pulls a grown mushroom radially out of its ear, `reach` of its own units beyond the grab
  // point, then lets it go.
  void pullOut(Mushroom2& m, double reach = 75) {
    const XY at = xy(touchPoint(*m.mushroom));
    const XY origin = G(m, 0, 0), unit = G(m, 1, 0);
    const double dx = at.x - origin.x, dy = at.y - origin.y;
    const double length = std::hypot(dx, dy);
    const double scale = std::hypot(unit.x - origin.x, unit.y - origin.y);
    const double gx = m.mushroom->globalToLocal(Point(at.x, at.y))->x;
    const double end = (gx + reach) * scale;
    down(at);
    for (int step = 1; step <= 10; ++step) {
      const double r = length + (end - length) * step / 10.0;
      finger_ = {origin.x + dx / length * r, origin.y + dy / length * r};
      move(finger_);
    }
    lift();
  }
  void pullAllMushrooms() {
    for (bool left : {true, false}) unbandage(ear(left));
    wait(0.8);
    for (auto& m : std::vector(table().mushrooms)) pullOut(*m);
  }
  // Takes the waiting pad and rubs it `wipes` times at `target`; the finger stays down. The pads'
  // own loop places the tip 20 table units above the finger from the first move on.
  CottonDrag2& rubPad(const XY& target, int wipes) {
    CottonDrag2& pad = *table().stick;
    finger_ = xy(touchPoint(pad));
    down(finger_);
    const XY o = G(table(), 0, 0), tip = G(table(), 0, -20);
    const XY start = finger_;
    const XY end{target.x - (tip.x - o.x), target.y - (tip.y - o.y)};
    for (int i = 1; i <= 9; ++i) {
      finger_ = {start.x + (end.x - start.x) * i / 9, start.y + (end.y - start.y) * i / 9};
      move(finger_);
    }
    jiggle(wipes);
    return pad;
  }
  void cleanEars(const std::string& shots) {
    openSuitcase();
    ASSERT_TRUE(table().cotton_cup);
    EXPECT_EQ(table().stick->title, "stic1");
    screenshot(shots + "_cotton_cup");
    for (bool left : {true, false}) {
      EarSick& sick = ear(left);
      CottonDrag2& pad = rubPad(G(*sick.hit, 0, 0), 52);
      if (left) screenshot(shots + "_cotton_pad_wiping");
      EXPECT_TRUE(sick.isClear) << (left ? "left" : "right");
      EXPECT_EQ(sick.dirtLevel, 21);
      lift();
      EXPECT_EQ(pad.parent(), table().bin.get()) << "the used pad is thrown away";
    }
  }
  // Seats the pipette at the ear and squeezes four drops out of it.
  void dropsInto(EarSick& sick) {
    PipetteDrag& pipette = *table().pipette;
    dragTip(pipette, G(*sick.dropsHit, 0, 0));
    EXPECT_TRUE(sick.isSiluetOn) << "the hint shows on the ear to treat";
    lift();
    EXPECT_TRUE(pipette.inPlace);
    EXPECT_FALSE(sick.isSiluetOn);
    // It slides in 0.4 s until its tip is 10 below the drop point.
    const auto drop = table().globalToLocal(*sick.dropsHit->localToGlobal(Point(0, 0)));
    const auto tip = [&] {
      return Point(pipette.x() + pipette.hitPoint->x * pipette.scaleX(),
                   pipette.y() + pipette.hitPoint->y * pipette.scaleY());
    };
    wait(0.3);
    EXPECT_GT(std::abs(tip().y - (drop->y + 10)) + std::abs(tip().x - drop->x), 1e-3);
    wait(0.15);
    EXPECT_NEAR(tip().x, drop->x, 1e-6);
    EXPECT_NEAR(tip().y, drop->y + 10, 1e-6);
    wait(0.45);
    for (int drop = 0; drop < 4; ++drop) {
      EXPECT_TRUE(sick.rednessOn) << drop;
      tap(pipette);
      wait(0.4);
    }
    EXPECT_FALSE(sick.rednessOn) << "the fourth drop heals";
  }

  // The whole case as the player plays it, from the entry to the menu.
  void playThrough(const std::string& character, bool byFolder, const std::string& shots) {
    clinic::shell::AssetsOrganizer::setCharacter(character);
    ChildScene& visit =
        byFolder ? enterByFolder(character, kEarCase) : enterByHook(character, kEarCase);
    countSounds();
    MushromTable& t = table();
    screenshot(shots + "_start");
    ASSERT_EQ(t.mushrooms.size(), 6u);
    EXPECT_TRUE(visit.child->face->sick_ears());
    EXPECT_EQ(t.mushrooms.front()->id, 1);
    EXPECT_EQ(t.mushrooms.back()->id, 6);

    for (bool left : {true, false}) unbandage(ear(left));
    wait(0.8);
    for (bool left : {true, false}) {
      EXPECT_NEAR(ear(left).mushrooms[2]->scaleX(), 1.45, 1e-9) << "the mushrooms grew";
    }
    screenshot(shots + "_mushrooms_grown");
    for (auto& m : std::vector(t.mushrooms)) {
      EXPECT_EQ(t.id, 0);
      pullOut(*m);
      EXPECT_TRUE(m->removed);
    }
    EXPECT_EQ(t.id, 1) << "the sixth mushroom steps the case";
    wait(1.2);
    screenshot(shots + "_state1_suitcase");

    cleanEars(shots);
    EXPECT_EQ(t.id, 2) << "the release after both ears are clear steps the case";
    wait(0.5);
    screenshot(shots + "_state2_ears_clean");
    EXPECT_EQ(t.cotton_cup->alpha(), 0);

    openSuitcase(shots + "_pipette_suitcase");
    ASSERT_TRUE(t.pipette);
    EXPECT_DOUBLE_EQ(t.pipette->defaultPosition()->x, 0) << "the pipette's home";
    EXPECT_DOUBLE_EQ(t.pipette->defaultPosition()->y, -5);
    screenshot(shots + "_pipette");
    dropsInto(ear(true));
    screenshot(shots + "_left_ear_healed");
    wait(1.3);
    ASSERT_FALSE(t.pipette->inPlace);
    EXPECT_TRUE(t.pipette->full) << "refilled in its bottle";
    dropsInto(ear(false));
    EXPECT_FALSE(visit.child->face->sick_ears());
    wait(0.8);
    screenshot(shots + "_ears_cured");
    expectFinaleShows();
    EXPECT_EQ(sounds["P_plojimai"], 1);
    screenshot(shots + "_finale");
    returnToMenu(6);
    EXPECT_EQ(sounds["P_plojimai"], 1) << "one finale";
    EXPECT_TRUE(tools::utils::Time::functions() == nullptr ||
                tools::utils::Time::functions()->empty());
  }
};

TEST_F(EarCaseTest, ThePlayerTreatsBothEarsFromTheMushroomsToTheFinale) {
  playThrough("girl", false, "earcase_girl");
}

TEST_F(EarCaseTest, AnotherPatientEnteredByTheFolderPlaysTheSameCase) {
  playThrough("afro", true, "earcase_afro");
}

TEST_F(EarCaseTest, TheBoyIsTreatedFromTheMushroomsToTheFinale) {
  playThrough("boy", false, "earcase_boy");
}

TEST_F(EarCaseTest, ToolsReleasedAwayGoHomeOrIntoTheBinAndTheCaseStays) {
  MushromTable& t = enter();
  pullAllMushrooms();
  ASSERT_EQ(t.id, 1);
  // The suitcase is not armed yet: its front does nothing.
  wait(1.5);
  tap(*t.doctorBox->front);
  wait(1);
  EXPECT_FALSE(t.cotton_cup) << "a touch before the suitcase is armed";

  openSuitcase();
  CottonDrag2& first = rubPad(G(t, 0, -250), 2);
  EXPECT_EQ(t.stick->title, "stic2") << "the next pad waits on the cup at once";
  // A second finger takes that pad while the first is held; a third one appears.
  CottonDrag2& second = *t.stick;
  const XY at = xy(touchPoint(second));
  down(at, 1);
  EXPECT_EQ(t.stick->title, "stic3");
  move(XY{at.x + 20, at.y - 40}, 1);
  up(XY{at.x + 20, at.y - 40}, 1);
  EXPECT_EQ(second.parent(), t.bin.get());
  EXPECT_EQ(first.parent(), &t) << "the first pad is still held";
  lift();
  EXPECT_EQ(first.parent(), t.bin.get());
  EXPECT_EQ(t.id, 1);
  EXPECT_FALSE(ear(true).isClear);
  EXPECT_EQ(ear(true).dirtLevel, 70);

  // Clean both ears; the pipette comes.
  for (bool left : {true, false}) {
    rubPad(G(*ear(left).hit, 0, 0), 52);
    lift();
  }
  ASSERT_EQ(t.id, 2);
  openSuitcase();
  PipetteDrag& pipette = *t.pipette;
  const XY home = xy(*pipette.defaultPosition());
  // Over the right ear while the hint shows on the left one: not seated.
  for (const XY& away : {G(t, 0, -250), G(*ear(false).dropsHit, 0, 0)}) {
    dragTip(pipette, away);
    lift();
    EXPECT_FALSE(pipette.inPlace);
    wait(0.7);
    EXPECT_DOUBLE_EQ(pipette.x(), home.x);
    EXPECT_DOUBLE_EQ(pipette.y(), home.y);
    EXPECT_FALSE(ear(true).isSiluetOn);
  }
  EXPECT_TRUE(ear(true).rednessOn);
  EXPECT_TRUE(ear(false).rednessOn);
  EXPECT_EQ(t.id, 2);
  wait(1.1);
  EXPECT_EQ(popups(*ChildScene::childScene), 0) << "no finale";
}

// The table's own rows, each creator and step called directly: where the patient sits, what
// each creator lays out and sounds, and what each step sets going and when.
TEST_F(EarCaseTest, TheTableLaysOutItsRowsAndTimesItsSteps) {
  using testkit::held;
  using T = MushromTable;
  MushromTable& t = enter();
  auto& child = *clinic::scene::Scene::child;
  expectPose(child, {192, 226, 0, 0.57});
  expectPose(*child.background, {0, 30 / 0.57, 0, 1 / 0.57});
  EXPECT_EQ(child.face->neutralPosition(), "EmotionNeutral");
  EXPECT_EQ(child.body->type, "mushroom");

  // Every mushroom out: the thank-you 1 s later for 2.5 s, and the pads' suitcase 1 s later.
  const std::string thanks = "eSypsosiPoVeiksmo";
  for (auto& m : t.mushrooms) m->removed = true;
  countSounds();
  t.chekMushrooms();
  EXPECT_EQ(t.id, 1);
  expectMoments({{1, "the thank-you", [&] { return child.face->currentEmotion == thanks; }},
                 {1, "the pads' suitcase", suitcaseCame()},
                 {1 + 2.5, "the thank-you's end", faceLeft(thanks)}});

  // clang-format off
  expectCreatorRows({
      {"pads", handedOver(), "Dezute_stalas",
       {{"cup", held(t, &T::cotton_cup), std::nullopt, false, false, false,
         {0, 15, 0, 0.1}, 0.4, {0, 15, 0, 0.65}, true, true},
        {"pad", held(t, &T::stick), XY{0, -60}, true, true, false,
         {0, -60, 0, 0.5}, 0, {0, -60, 0, 0.5}, false, true}}},
  });
  // clang-format on
  auto& cup = *t.cotton_cup;
  EXPECT_NEAR(cup.pivotX(), cup.width() / cup.scaleX() * 0.5, 1e-9);
  EXPECT_NEAR(cup.pivotY(), cup.height() / cup.scaleY() * 0.9, 1e-9);
  EXPECT_EQ(t.stick->title, "stic1");
  // Both ears clean at a pad's release: the thank-you at once, the cup fades in 0.4 s, the pads
  // go, and the pipette's suitcase comes 1 s later.
  for (bool left : {true, false}) ear(left).isClear = true;
  t.check();
  EXPECT_EQ(t.id, 2);
  EXPECT_EQ(child.face->currentEmotion, thanks);
  EXPECT_EQ(testkit::findIn<CottonDrag2>(t), nullptr) << "no pad is left on the table";
  expectMoments({{0.4, "the cup faded", [&] { return cup.alpha() == 0; }},
                 {1, "the pipette's suitcase", suitcaseCame()},
                 {2.5, "the thank-you's end", faceLeft(thanks)}});
  EXPECT_EQ(cup.parent(), &t) << "faded, not removed";

  // The bottle's back lies just under the pipette.
  Object* back = nullptr;
  const auto bottleBack = [&]() -> Object* {
    return back = t.getChildAt(t.getChildIndex(t.pipette.get()) - 1);
  };
  // clang-format off
  expectCreatorRows({
      {"pipette", handedOver(), "Bonkutete_su_pipete_stalas",
       {{"bottle's back", bottleBack, std::nullopt, false, false, false,
         {0.03, 5.97, 0, 0.1}, 0.3, {0.03, 5.97, 0, 0.6}, true, true},
        {"bottle's front", held(t, &T::bottle_fwd), std::nullopt, false, false, false,
         {0.03, 5.97, 0, 0.1}, 0.3, {0.03, 5.97, 0, 0.6}, true, true},
        {"pipette", held(t, &T::pipette), XY{0, -5}, true, true, false,
         {0, -5, 0, 0.1}, 0.3, {0, -5, 0, 0.6}, true, true}}},
  });
  // clang-format on
  auto& front = *t.bottle_fwd;
  for (Object* half : {back, static_cast<Object*>(&front)}) {
    EXPECT_NEAR(half->pivotX(), front.width() / front.scaleX() / 2, 1e-9);
    EXPECT_NEAR(half->pivotY(), front.height() / front.scaleY() * 0.9, 1e-9);
  }
  EXPECT_GT(t.getChildIndex(&front), t.getChildIndex(t.pipette.get())) << "the front over it";
  EXPECT_FALSE(front.touchable());
  EXPECT_TRUE(t.pipette->full);
  // Taken up, the pipette surprises the patient and hints at the left ear; let go, it does not.
  auto& pipette = *t.pipette;
  (*pipette.onStartDrag)(runtime::Ref<Tool>(&pipette));
  EXPECT_EQ(child.face->currentEmotion, "eNustebusiTeigiamai");
  EXPECT_TRUE(ear(true).isSiluetOn);
  EXPECT_FALSE(ear(false).isSiluetOn);
  (*pipette.onStopDrag)(runtime::Ref<Tool>(&pipette));
  EXPECT_EQ(child.face->currentEmotion, "EmotionNeutral");
  EXPECT_FALSE(ear(true).isSiluetOn);
}

TEST_F(EarCaseTest, AMushroomPulledShortSpringsBackAndStaysIn) {
  MushromTable& t = enter();
  unbandage(ear(true));
  wait(0.8);
  Mushroom2& m = *ear(true).mushrooms[0];
  pullOut(m, 60);
  wait(0.3);
  EXPECT_FALSE(m.removed);
  EXPECT_NEAR(m.mushroom->x(), 0, 1e-9);
  EXPECT_NEAR(m.stem->x(), 0, 1e-9) << "the stem sprang back with the cap";
  EXPECT_EQ(t.id, 0);
}

TEST_F(EarCaseTest, WaxPadsAndDropsCountAsDesigned) {
  MushromTable& t = enter();
  EarSick& left = ear(true);
  EXPECT_EQ(left.dirtLevel, 70);
  int wipes = 0;
  while (!left.isClear) {
    left.clear();
    ++wipes;
  }
  EXPECT_EQ(wipes, 49);
  EXPECT_EQ(left.dirtLevel, 21);

  auto pad = runtime::make<CottonDrag2>();
  pad->table = runtime::Ref<clinic::table::Table>(&t);
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(pad->addDirt()) << i;
  EXPECT_FALSE(pad->ready);
  EXPECT_FALSE(pad->addDirt()) << "a full pad takes no more";

  left.showSiluet();
  EXPECT_TRUE(left.isSiluetOn);
  for (int drop = 1; drop <= 4; ++drop) {
    EXPECT_TRUE(left.rednessOn) << drop;
    left.healredness();
    wait(0.2);
  }
  EXPECT_FALSE(left.rednessOn) << "the fourth drop heals";
  left.hideSiluet();
  left.showSiluet();
  EXPECT_FALSE(left.isSiluetOn) << "a healed ear shows no hint";
}

TEST_F(EarCaseTest, ASeatedPipetteGivesFourDropsThenGoesBackToItsBottle) {
  MushromTable& t = enter();
  t.createPippete();
  wait(0.5);
  auto& pipette = *t.pipette;
  EXPECT_TRUE(pipette.full);
  int healed = 0;
  pipette.makeDrops(runtime::fn([&healed] { ++healed; }));
  pipette.inPlace = true;
  t.stopDragItem(&pipette);
  for (int tap = 0; tap < 5; ++tap) {
    pipette.onTap();
    pipette.onRelease();
    wait(0.4);
  }
  EXPECT_EQ(healed, 4) << "one fill gives four drops";
  wait(1.3);
  EXPECT_FALSE(pipette.inPlace);
  EXPECT_TRUE(pipette.full) << "refilled in its bottle";
}

// No table hands out the two-ended stick; moved over an ear it goes in, cleans with its facing
// end and comes out when pulled.
TEST_F(EarCaseTest, ACottonStickGoesIntoAnEarCleansItAndIsPulledOut) {
  MushromTable& t = enter();
  auto stick = runtime::make<CottonDrag>();
  stick->setScaleX(t.items_scale);
  stick->setScaleY(t.items_scale);
  t.addChild(stick.get());
  t.setupCotton(stick.get(), runtime::make<Point>(0, -60), nullptr, nullptr, nullptr);
  EarSick& left = ear(true);
  // An end that has left an ear is armed again once its tip has been more than 200 from the
  // ear's opening, in the ear's own units.
  for (const auto& [away, armed] : {std::pair(199.0, false), std::pair(201.0, true)}) {
    stick->readyl = false;
    const XY at = G(left, left.hit->x() - away, left.hit->y());
    const auto local = t.globalToLocal(Point(at.x, at.y));
    stick->setX(local->x - stick->hitPoint->x * stick->scaleX());
    stick->setY(local->y - stick->hitPoint->y * stick->scaleY());
    clinic::scene::ChildScene::childScene->itemMove(stick.get());
    EXPECT_EQ(stick->readyl, armed) << away << " away";
  }
  dragTip(*stick, G(*left.hit, 0, 0));
  EXPECT_FALSE(left.empty) << "an armed end goes into the empty ear";
  EXPECT_EQ(stick->parent(), &left);
  lift();
  wait(1.2);
  EXPECT_FALSE(stick->clear_r) << "the left ear dirties the stick's right end";
  EXPECT_TRUE(stick->clear_l);
  EXPECT_DOUBLE_EQ(left.wax_bottom->alpha(), 0.5) << "one stroke on thick wax";
  // Pulled outwards, away from the head, it comes out.
  finger_ = xy(touchPoint(*stick));
  down(finger_);
  for (int i = 0; i < 20 && !left.empty; ++i) {
    finger_.x -= 6;
    move(finger_);
  }
  EXPECT_TRUE(left.empty) << "pulled out";
  EXPECT_EQ(stick->parent(), &t);
  EXPECT_FALSE(stick->readyl);
  EXPECT_FALSE(stick->readyr);
  lift();
}

}  // namespace
