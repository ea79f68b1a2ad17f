#include <algorithm>

#include "TestTable.h"
#include "clinic/patient/CursorMovement.h"
#include "clinic/patient/Gall.h"
#include "clinic/patient/HandZoom.h"
#include "clinic/patient/Sirse.h"
#include "clinic/scene/Particles.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/FinalPopup.h"
#include "clinic/shell/HomeScene.h"
#include "clinic/shell/Setup.h"
#include "clinic/table/ColdTable.h"
#include "clinic/table/DentistTable.h"
#include "clinic/table/HoneyTable.h"
#include "clinic/table/MushromTable.h"
#include "clinic/table/RentgenTable.h"
#include "clinic/table/SplinterTable.h"
#include "engine/core/Engine.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/app/NativeStage.h"
#include "testkit/Load.h"
#include "testkit/VisitKit.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"
#include "tools/utils/TouchUtil.h"

namespace {

using clinic::scene::ChildScene;
using clinic::shell::Game;
using clinic::shell::HomeScene;
using testkit::TestTable;
using tools::utils::Time;

class PatientVisit : public testkit::VisitTest {
 protected:
  void SetUp() override {
    testkit::VisitTest::SetUp();
    saved_ = ChildScene::caseTables();
    // The frame is tried on the cold stage, whose patient needs nothing of its table (the
    // sick-ear and bee-sting patients register their props with their own tables).
    for (auto& entry : ChildScene::caseTables()) {
      if (entry.id == "cold") entry.create = [] { return runtime::make<TestTable>(); };
    }
  }
  void TearDown() override {
    ChildScene::caseTables() = saved_;
    testkit::VisitTest::TearDown();
  }
  TestTable& table() { return dynamic_cast<TestTable&>(tablo()); }
  bool called(const std::string& call) {
    return std::count(services->calls.begin(), services->calls.end(), call) == 1;
  }

  std::vector<ChildScene::CaseTable> saved_;
};

TEST_F(PatientVisit, ACaseIsEnteredByTheFolderOrTheHookAndLeftByTheExitButton) {
  ChildScene& cold = enterByFolder("girl", 3);
  EXPECT_EQ(cold.stageData->id, "cold");
  EXPECT_EQ(clinic::scene::Scene::childScene.get(), &cold);
  EXPECT_EQ(ChildScene::childScene.get(), &cold);
  EXPECT_EQ(clinic::scene::Scene::child.get(), cold.child.get());
  EXPECT_DOUBLE_EQ(tablo().x(), 212);
  EXPECT_DOUBLE_EQ(tablo().y(), Game::screenSize()->bottom() - 20);
  EXPECT_EQ(tablo().parent(), &cold);
  EXPECT_TRUE(called("start Game: cold"));
  screenshot("visit-entered-by-folder");
  tap(*cold.exitBut);
  runUntil([this] { return atMenu(); }, 5, "the menu");
  EXPECT_TRUE(called("end Game: cold"));
  EXPECT_EQ(std::count(services->events.begin(), services->events.end(), "Game exit: cold"), 1);
  EXPECT_FALSE(clinic::scene::Scene::child) << "the visit's registry is cleared";
  EXPECT_FALSE(ChildScene::tablo);

  // The last case has no tile: only the hook reaches it. Its table stands where the others do.
  ChildScene& honey = enterByHook("afro", 5);
  EXPECT_EQ(honey.stageData->id, "honey");
  EXPECT_DOUBLE_EQ(tablo().x(), 212);
}

TEST_F(PatientVisit, ThePatientLooksAtTheFingerDuringTheVisitAndStopsWhenItEnds) {
  using clinic::patient::CursorMovement;
  ChildScene& visit = enterByHook("girl", 3);
  auto& state = CursorMovement::state();
  EXPECT_EQ(state.center.get(), visit.center.get());
  ASSERT_TRUE(state.cursorTimer && state.cursorTimer->running()) << "the idle behaviour runs";
  const XY corner = C(*visit.child->face);
  down(corner);
  up(corner);
  EXPECT_NEAR(state.destinationPoint->x, corner.x, 1e-3) << "the gaze goes to the finger";
  EXPECT_NEAR(state.destinationPoint->y, corner.y, 1e-3);
  tap(*visit.exitBut);
  runUntil([this] { return atMenu(); }, 5, "the menu");
  EXPECT_FALSE(state.cursorTimer && state.cursorTimer->running());
  EXPECT_TRUE(!state.registeredObjects || state.registeredObjects->empty());
}

TEST_F(PatientVisit, AStageWithoutACaseReturnsToTheMenu) {
  startToTitle();
  Game::newScene("child", runtime::make<runtime::Array>(std::initializer_list<runtime::Value>{9}));
  runUntil([this] { return scene<ChildScene>() != nullptr; }, 5, "the refused scene");
  EXPECT_FALSE(ChildScene::tablo);
  runUntil([this] { return atMenu(); }, 5, "the menu");
  // The next patient still looks about, with no error on the way in.
  ChildScene& visit = enterByHook("girl", 3);
  wait(0.5);
  EXPECT_TRUE(visit.child);
}

TEST_F(PatientVisit, AToolIsHandedOutDraggedAndDroppedAwayThenTheVisitEndsWithOneFinale) {
  ChildScene& visit = enterByHook("girl", 3);
  countSounds();
  wait(1.7);
  screenshot("visit-suitcase-arrived");
  openSuitcase();
  screenshot("visit-tools-handed-out");
  ASSERT_EQ(table().handOuts, 1);
  // On its right clasp: the tools handed out lie over the middle of the suitcase.
  auto& lid = *table().doctorBox->front;
  const XY front = G(lid, lid.width() * 0.82, lid.height() * 0.3);
  down(front);
  up(front);
  wait(1.5);
  EXPECT_EQ(table().handOuts, 1) << "a second tap on the suitcase does nothing";
  EXPECT_EQ(sounds["G_Lagaminas_atsidaro"], 1) << "it opened once";

  // Dropped away from every target, the thermometer flies home.
  auto& thermometer = *table().thermometer;
  const XY home = xy(*thermometer.defaultPosition());
  const XY away = G(tablo(), 0, -300);
  dragTip(thermometer, away);
  EXPECT_EQ(tablo().dragItem.get(), &thermometer);
  EXPECT_NEAR(tipOf(thermometer).x, away.x, 1);
  EXPECT_NEAR(tipOf(thermometer).y, away.y, 1);
  // A second finger neither picks up another tool nor moves the held one.
  const double heldX = thermometer.x();
  down(xy(touchPoint(*table().napkin)), 1);
  move(G(tablo(), -50, -50), 1);
  up(G(tablo(), -50, -50), 1);
  EXPECT_EQ(tablo().dragItem.get(), &thermometer);
  EXPECT_DOUBLE_EQ(thermometer.x(), heldX);
  jiggle(2);
  screenshot("visit-thermometer-dragged");
  lift();
  EXPECT_EQ(tablo().dragItem, nullptr);
  wait(0.6);
  EXPECT_DOUBLE_EQ(thermometer.x(), home.x);
  EXPECT_DOUBLE_EQ(thermometer.y(), home.y);
  EXPECT_DOUBLE_EQ(thermometer.dragSprite->alpha(), 1);
  EXPECT_TRUE(thermometer.touchable());

  // The napkin goes into the bin, which closes after it.
  auto napkin = table().napkin;
  dragTip(*napkin, away);
  lift();
  auto& bin = *tablo().bin;
  EXPECT_EQ(napkin->parent(), &bin);
  EXPECT_TRUE(bin.isLocked);
  wait(1.1);
  EXPECT_EQ(napkin->parent(), nullptr);
  EXPECT_FALSE(bin.isOpen);
  EXPECT_FALSE(bin.isLocked);
  EXPECT_EQ(bin.itemCount, 0);
  EXPECT_EQ(tablo().id, 0) << "the case did not move";

  // Two calls give one finale.
  visit.showFinal();
  visit.showFinal();
  const double start = platform::app::Clock::now();
  wait(1.25);
  EXPECT_EQ(popups(visit), 1);
  EXPECT_EQ(visit.starsP->parent(), &visit);
  EXPECT_EQ(sounds["P_plojimai"], 1);
  wait(0.3);
  screenshot("visit-finale");
  runUntil([this] { return atMenu(); }, 6, "the menu");
  EXPECT_NEAR((platform::app::Clock::now() - start) / 1000, 6.45, 0.35);
  EXPECT_EQ(sounds["P_plojimai"], 1);
  EXPECT_TRUE(Time::functions() == nullptr || Time::functions()->empty());
  EXPECT_TRUE(called("start Game: cold"));
  EXPECT_TRUE(called("end Game: cold"));
}

TEST_F(PatientVisit, TheExitButtonDuringTheFinaleLeavesAtOnceAndNothingPendingRuns) {
  ChildScene& visit = enterByHook("boy", 3);
  visit.showFinal();
  wait(1.1);
  ASSERT_EQ(popups(visit), 1);
  tap(*visit.exitBut);
  EXPECT_EQ(game().nextScene(), "menu");
  EXPECT_TRUE(Time::functions()->empty());
  runUntil([this] { return atMenu(); }, 5, "the menu");
  wait(6);
  EXPECT_TRUE(atMenu());
  EXPECT_TRUE(called("end Game: cold"));
}

TEST_F(PatientVisit, ADropTheRulesConsumeStaysAndTheHookSeesEveryPhase) {
  enterByHook("girl", 3);
  openSuitcase();
  auto& thermometer = *table().thermometer;
  std::vector<std::string> phases;
  tablo().multiTouch = true;
  tablo().multiTouchHanler = runtime::fn([&](engine::events::TouchEvent* e) {
    phases.push_back(e->getTouches(&thermometer).front()->phase());
  });
  int stops = 0;
  thermometer.onStopDrag = runtime::fn([&] { ++stops; });
  // The drop rules take the tool over: it stays where it was let go, with no put-back.
  tablo().onItemDrop = runtime::fn([&](Tool* tool) { tablo().stopDragItem(tool); });
  const XY away = G(tablo(), 0, -250);
  dragTip(thermometer, away);
  lift();
  wait(0.6);
  EXPECT_EQ(stops, 0);
  EXPECT_NEAR(tipOf(thermometer).x, away.x, 1);
  EXPECT_EQ(phases, (std::vector<std::string>{"began", "moved", "moved", "moved", "moved", "moved",
                                              "moved", "moved", "moved", "moved", "ended"}));
  EXPECT_FALSE(thermometer.hasEventListener(engine::events::TouchEvent::TOUCH));
}

// The drag loop keeps the point where the tool was taken under the finger: taken at (10, 20) at
// scale 0.5, with the finger at (100, 100) of the table, the tool stands at (95, 90).
TEST_F(PatientVisit, AToolTakenAtAPointKeepsThatPointUnderTheFinger) {
  enterByHook("girl", 3);
  openSuitcase();
  auto& thermometer = *table().thermometer;
  ASSERT_DOUBLE_EQ(thermometer.scaleX(), 0.5);
  const XY grab = G(thermometer, 10, 20);
  ASSERT_TRUE(hittable(thermometer, Point(grab.x, grab.y)));
  down(grab);
  const XY to = G(tablo(), 100, 100);
  move(to);
  EXPECT_NEAR(thermometer.x(), 95, 1e-6);
  EXPECT_NEAR(thermometer.y(), 90, 1e-6);
  up(to);
}

TEST_F(PatientVisit, TheBinClosesOnceEverythingAnnouncedOrThrownIsIn) {
  enterByHook("girl", 3);
  auto& bin = *tablo().bin;
  auto item = [&] {
    auto quad = runtime::make<engine::display::Quad>(10, 10);
    tablo().addChild(quad.get());
    return quad;
  };
  bin.prepare();
  bin.prepare();
  EXPECT_TRUE(bin.isOpen);
  auto first = item(), second = item();
  bin.putInside(first.get());
  wait(0.6);
  bin.putInside(second.get());
  wait(0.5);
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_TRUE(bin.isOpen) << "the second item is still on its way";
  EXPECT_TRUE(bin.isLocked);
  wait(0.6);
  EXPECT_FALSE(bin.isOpen);
  EXPECT_FALSE(bin.isLocked);
  // Thrown without an announcement, an item still closes the bin after it.
  bin.putInside(item().get());
  wait(1.1);
  EXPECT_FALSE(bin.isOpen);
  EXPECT_EQ(bin.itemCount, 0);
  // An announcement that comes after its item was thrown is not counted twice.
  bin.putInside(item().get());
  wait(0.4);
  bin.prepare();
  wait(0.7);
  EXPECT_FALSE(bin.isOpen);
  EXPECT_EQ(bin.itemCount, 0);
  tap(*bin.tp);
  EXPECT_TRUE(bin.isOpen) << "a tap opens the idle bin";
}

TEST_F(PatientVisit, EffectsAreSharedWithinAVisitAndBuiltAfreshAfterIt) {
  enterByHook("girl", 3);
  using clinic::scene::Particles;
  auto table = Particles::createTableParticle();
  EXPECT_TRUE(testkit::isTexture(table->texture().get(), "tableparticleTexture"));
  EXPECT_DOUBLE_EQ(table->emitterXVariance(), 0);
  EXPECT_DOUBLE_EQ(table->emitterYVariance(), 0);
  EXPECT_DOUBLE_EQ(table->speed(), 120);
  EXPECT_EQ(table->maxNumParticles(), 50);
  EXPECT_DOUBLE_EQ(table->gravityX(), 0);
  EXPECT_DOUBLE_EQ(table->gravityY(), 0);
  EXPECT_DOUBLE_EQ(table->lifespanVariance(), 0.7);
  EXPECT_DOUBLE_EQ(table->emissionRate(), 50 / table->lifespan());
  table->setSpeed(5);
  EXPECT_EQ(Particles::createTableParticle(), table);
  EXPECT_DOUBLE_EQ(Particles::createTableParticle()->speed(), 5) << "settings are not reapplied";
  auto seawater = Particles::createSeawaterParticle();
  EXPECT_TRUE(testkit::isTexture(seawater->texture().get(), "creamTexture"));
  EXPECT_DOUBLE_EQ(seawater->speed(), 250);
  EXPECT_DOUBLE_EQ(seawater->lifespan(), 0.15);
  EXPECT_DOUBLE_EQ(seawater->emitAngleVariance(), 0.25);
  EXPECT_DOUBLE_EQ(seawater->lifespanVariance(), 0.1);
  EXPECT_EQ(seawater->blendFactorDestination(), "destinationAlpha");
  EXPECT_EQ(seawater->blendFactorSource(), "one");
  EXPECT_EQ(seawater->maxNumParticles(), 30);
  EXPECT_DOUBLE_EQ(seawater->startSize(), 7);
  EXPECT_DOUBLE_EQ(seawater->emissionRate(), 200);
  EXPECT_TRUE(testkit::isTexture(Particles::createFinishParticle()->texture().get(),
                                 "finishParticleTexture"));
  EXPECT_DOUBLE_EQ(Particles::createFinishParticle()->startColor()->alpha, 1);
  EXPECT_EQ(Particles::createCreamParticle(), nullptr);
  auto finish = Particles::createFinishParticle();
  finish->dispose();
  Particles::dispose();  // the finish effect goes twice, as with the finale
  EXPECT_NE(Particles::createTableParticle(), table);
  EXPECT_DOUBLE_EQ(Particles::createTableParticle()->speed(), 120);
  // Made afresh, before the suitcase takes it up, the effect is at its own scale.
  EXPECT_DOUBLE_EQ(Particles::createTableParticle()->scaleX(), 1);
  EXPECT_DOUBLE_EQ(Particles::createTableParticle()->scaleY(), 1);
  EXPECT_EQ(Particles::createCreamParticle(), nullptr);
}

// Each stage id opens its own case table, which stands 20 above the visible area's bottom, the
// X-ray table in the middle and the others 20 right of it; the exit button sits in the top right
// corner, 5 inside, at 0.3.
TEST_F(PatientVisit, EachStageOpensItsCaseTableInItsPlaceWithTheExitInTheCorner) {
  ChildScene::caseTables() = saved_;
  using namespace clinic::table;
  struct Row {
    int index;
    const char* id;
    std::function<bool(Table&)> is;
    double x;
  };
  const auto of = [](auto* kind) {
    return [](Table& t) { return dynamic_cast<decltype(kind)>(&t) != nullptr; };
  };
  // The honey table stands with the others: at 0 its tube and bin would leave the screen.
  const Row rows[] = {
      {0, "mushroom", of((MushromTable*)nullptr), 212},
      {1, "splinters", of((SplinterTable*)nullptr), 212},
      {2, "rentgen", of((RentgenTable*)nullptr), 192},
      {3, "cold", of((ColdTable*)nullptr), 212},
      {4, "dentist", of((DentistTable*)nullptr), 212},
      {5, "honey", of((HoneyTable*)nullptr), 212},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    ChildScene& visit = enterByHook("girl", row.index);
    EXPECT_EQ(visit.stageData->id, row.id);
    EXPECT_TRUE(row.is(tablo()));
    const auto& screen = *Game::screenSize();
    EXPECT_DOUBLE_EQ(tablo().x(), row.x);
    EXPECT_DOUBLE_EQ(tablo().y(), screen.y + screen.height - 20);
    auto& exit = *visit.exitBut;
    EXPECT_DOUBLE_EQ(exit.scaleX(), 0.3);
    EXPECT_DOUBLE_EQ(exit.scaleY(), 0.3);
    EXPECT_DOUBLE_EQ(exit.x(), screen.x + screen.width - 5 - exit.width());
    EXPECT_DOUBLE_EQ(exit.y(), screen.y + 5);
    auto* music = tools::utils::SoundManager::record("P_fonas");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->playing);
    EXPECT_EQ(music->group, "sound");
    EXPECT_DOUBLE_EQ(music->defVolume, clinic::shell::Setup::values().fonasSoundLevel);
  }
}

// A table's own pieces, placed as every case table has them, the patient as the base table
// places it, and the suitcase's slide-in.
TEST_F(PatientVisit, ATableLaysOutItsTopBinAndSuitcaseAndSlidesTheSuitcaseIn) {
  ChildScene& visit = enterByHook("girl", 3);
  expectPose(*visit.child, {192, 216, 0, 0.5});
  expectPose(*visit.child->background, {0, 80, 0, 2});
  auto fresh = runtime::make<TestTable>();
  auto& panel = *fresh->panel;
  expectPose(panel, {0, -40, 0, 0.6});
  EXPECT_DOUBLE_EQ(panel.pivotX(), panel.width() / 0.6 / 2);
  expectPose(*fresh->bin, {-131.87, -54.84, -0.01, 0.51});
  EXPECT_DOUBLE_EQ(fresh->items_scale, 0.5);
  auto& box = *fresh->doctorBox;
  EXPECT_DOUBLE_EQ(box.y(), -200);
  EXPECT_EQ(box.parent(), nullptr);

  countSounds();
  fresh->showBox();
  EXPECT_EQ(box.parent(), fresh.get());
  EXPECT_DOUBLE_EQ(box.x(), 300);
  EXPECT_DOUBLE_EQ(box.y(), -155);
  EXPECT_EQ(sounds["Doctor_in"], 1);
  EXPECT_DOUBLE_EQ(tools::utils::SoundManager::record("Doctor_in")->defVolume, 2.0);
  double leftmost = box.x();
  const auto arrived = [&] {
    leftmost = std::min(leftmost, box.x());
    return box.x() == 20;
  };
  expectMoments({{1, "the suitcase in place", arrived},
                 {1.1, "the suitcase armed",
                  [&] { return tools::utils::TouchUtil::registrationOf(*box.front) != nullptr; }}});
  EXPECT_LT(leftmost, 20 - 1e-3) << "it overshoots and settles";
  fresh->dispose();
}

// The finale, from the applause on: the smile and the zoom at 1 s, the popup and the stars, the
// table sliding away, the body's ending at 3 s and the return to the menu at 6 s.
TEST_F(PatientVisit, TheFinaleKeepsItsTimetable) {
  // The splinters case: its body has an ending of its own.
  ChildScene& visit = enterByHook("girl", 1);
  countSounds();
  auto& child = *visit.child;
  auto& table = tablo();
  const double tableY = table.y();
  const auto galls =
      testkit::entriesOf<clinic::patient::Gall>(clinic::scene::ToolsBehavior::lists().galls);
  ASSERT_FALSE(galls.empty());
  visit.showFinal();
  const double start = platform::app::Clock::now() / 1000;
  EXPECT_EQ(sounds["P_plojimai"], 1);
  EXPECT_DOUBLE_EQ(tools::utils::SoundManager::record("P_plojimai")->defVolume, 1.0);
  expectMoments({
      {1, "the smile", [&] { return child.face->currentEmotion == "eSypsena"; }},
      {1.01, "the popup", [&] { return popups(visit) == 1; }},
      {1.2, "the stars", [&] { return visit.starsP != nullptr; }},
      {1.5, "the zoom", [&] { return child.scaleX() == 0.6; }},
      {2, "the table slid away", [&] { return table.y() == tableY + 200; }},
      {3, "the body's ending", [&] { return galls.front()->alpha() < 1; }},
  });
  expectPose(child, {192, 216, 0, 0.6});
  expectPose(*child.background, {0, 40 / 0.6, 0, 1 / 0.6});
  auto* popup = testkit::findIn<clinic::shell::FinalPopup>(visit);
  ASSERT_NE(popup, nullptr);
  EXPECT_DOUBLE_EQ(popup->x(), 192);
  EXPECT_DOUBLE_EQ(popup->y(), 256);
  EXPECT_DOUBLE_EQ(visit.starsP->x(), 192);
  EXPECT_DOUBLE_EQ(visit.starsP->y(), 256);
  const double now = platform::app::Clock::now() / 1000 - start;
  expectMoments(
      {{6 - now, "the return to the menu", [&] { return game().nextScene() == "menu"; }}});
}

// Each case's patient: its pieces bottom to top, where they rest, and how the back hair and the
// hand close-up move against the gaze.
TEST_F(PatientVisit, EachCasesPatientIsBuiltFromItsRow) {
  struct Row {
    int index;
    const char* id;
    std::vector<std::string> pieces;
  };
  const Row rows[] = {
      {0, "mushroom", {"Background", "Image", "Body", "Face"}},
      {1, "splinters", {"Background", "Image", "BodySplinters", "Face", "HandZoom"}},
      {2, "rentgen", {"Background", "Image", "BodyRentgen", "Face", "BodyRentgenBlack"}},
      {3, "cold", {"Background", "Image", "BodyCold", "Face"}},
      {4, "dentist", {"Background", "Image", "BodyDentist", "Face"}},
      // The bee flies in front: behind the head, which fills the screen here, it could never be
      // tapped.
      {5, "honey", {"Background", "Image", "BodyHoney", "Face", "HandHoney", "Sirse"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    ChildScene& visit = enterByHook("girl", row.index);
    clinic::patient::Child& child = *visit.child;
    std::vector<std::string> pieces;
    for (int i = 0; i < child.numChildren(); ++i) {
      const std::string name = child.getChildAt(i)->classInfo().name();
      pieces.push_back(name.substr(name.rfind(':') + 1));
    }
    EXPECT_EQ(pieces, row.pieces);
    EXPECT_EQ(child.plaukaiBack->parent(), &child);
    EXPECT_DOUBLE_EQ(child.headYOfset, -85);
    expectPose(*child.body, {0, -20, 0, 1});
    expectPose(*child.face, {0, -85, 0, 1});
    auto* hand = child.handZoom.get();
    const bool honey = std::string(row.id) == "honey";
    // The gaze at the patient's origin leaves everything at rest; 80 right and below it moves
    // the hair 1/80 and the hand 1/50 of that the other way (the honey hand 1/200, from 120).
    for (const double d : {0.0, 80.0}) {
      child.update(*child.localToGlobal(Point(d, d)));
      EXPECT_DOUBLE_EQ(child.plaukaiBack->x(), -d / 80);
      EXPECT_DOUBLE_EQ(child.plaukaiBack->y(), -85 + 32 - d / 80);
      if (!hand) continue;
      if (honey) {
        EXPECT_DOUBLE_EQ(hand->x(), 120 - d / 200);
        EXPECT_DOUBLE_EQ(hand->y(), 100 - d / 200);
      } else {
        EXPECT_DOUBLE_EQ(hand->x(), 100 + hand->addX - d / 50);
        EXPECT_DOUBLE_EQ(hand->y(), 100 + hand->addY() - d / 50);
      }
    }
    if (honey) {
      auto* bee = dynamic_cast<clinic::patient::Sirse*>(child.getChildAt(child.numChildren() - 1));
      ASSERT_NE(bee, nullptr);
      EXPECT_DOUBLE_EQ(bee->y(), -100);
      auto* buzz = tools::utils::SoundManager::record("sirse_sound");
      ASSERT_NE(buzz, nullptr);
      EXPECT_TRUE(buzz->playing);
      EXPECT_DOUBLE_EQ(buzz->defVolume, 1);
      EXPECT_EQ(buzz->group, "sound");
    }
    if (std::string(row.id) == "rentgen") {
      expectPose(*child.body_rentgen, {0, 0, 0, 1});
      EXPECT_FALSE(child.body_rentgen->touchable());
    }
  }
}

constexpr int kVisits = 200;

TEST_F(PatientVisit, SoakTwoHundredVisitsLeaveNothingBehind) {
  startToTitle();
  // The engine is stepped without drawing: the visits' objects are what is measured.
  auto* engine = engine::core::Engine::current();
  engine->setShareContext(true);
  double stepped = platform::app::Clock::now();
  auto step = runtime::fn([engine, &stepped](platform::events::Event*) {
    const double now = platform::app::Clock::now();
    engine->advanceTime((now - stepped) / 1000);
    stepped = now;
  });
  auto& nativeStage = platform::app::Application::instance().nativeStage();
  nativeStage.addEventListener("enterFrame", step);
  std::vector<testkit::Load> loads;
  for (int visit = 0; visit < kVisits; ++visit) {
    ChildScene& scene = enterByHook("girl", 3);
    openSuitcase();
    tap(*scene.exitBut);
    runUntil([this] { return atMenu(); }, 5, "the menu");
    loads.push_back(testkit::Load::now());
  }
  nativeStage.removeEventListener("enterFrame", step);
  engine->setShareContext(false);
  const testkit::Load& early = loads[9];
  const testkit::Load& last = loads.back();
  EXPECT_EQ(last.attached, early.attached);
  EXPECT_EQ(last.armatures, early.armatures);
  EXPECT_EQ(last.juggled, early.juggled);
  EXPECT_EQ(last.tweens, early.tweens);
  EXPECT_EQ(last.timers, early.timers);
  EXPECT_LT(last.kb - early.kb, 8 * 1024) << "resident memory grew from " << early.kb << " kB";
}

}  // namespace
