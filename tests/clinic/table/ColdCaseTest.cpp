#include <cmath>
#include <map>
#include <string>

#include "bones/animation/WorldClock.h"
#include "clinic/items/ItemsType.h"
#include "clinic/items/ThermometerDrag.h"
#include "clinic/patient/BodyCold.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/ColdMouth.h"
#include "clinic/patient/CursorMovement.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/HomeScene.h"
#include "clinic/shell/Setup.h"
#include "clinic/table/ColdTable.h"
#include "platform/display/Stage.h"
#include "runtime/core/Random.h"
#include "testkit/VisitKit.h"
#include "tools/utils/Time.h"

namespace {

using clinic::patient::Face;
using clinic::table::ColdTable;
using Registry = clinic::scene::Scene;

constexpr int kColdStage = 3;
// Random sources whose next 16 numbers are all below 0.5 (syrup) or all above it (tea).
constexpr uint64_t kSyrup = 43161;
constexpr uint64_t kTea = 38037;
// Software GL draws every frame; 30 frames a second halve a playthrough's cost and stay above
// the 20 the tea cup needs to empty within its tipping tween.
constexpr double kFrameRate = 30;

class ColdCase : public testkit::VisitTest {
 protected:
  void TearDown() override {
    platform::display::Stage::instance().setFrameRate(savedRate_);
    testkit::VisitTest::TearDown();
  }
  ColdTable& cold() { return dynamic_cast<ColdTable&>(tablo()); }
  Face& face() { return *Registry::child->face; }
  double liquid() { return cold().thermometer->thermo_liq->width(); }

  void enter(const std::string& character, uint64_t seed) {
    startToTitle();
    savedRate_ = platform::display::Stage::instance().frameRate();
    platform::display::Stage::instance().setFrameRate(kFrameRate);
    seed_ = seed;
    enterByHook(character, kColdStage);
    const auto& setup = clinic::shell::Setup::values();
    EXPECT_EQ(setup.isBoy, character == "boy");
    EXPECT_EQ(setup.isAfro, character == "afro");
    screenshot(prefix_ + "0-start");
    // The thermometer's place under the arm: a circle of 35 body units.
    auto& body = *Registry::coldBody.get();
    EXPECT_TRUE(body.hitarea->hit(Point(-71.66 + 34, 135.05)));
    EXPECT_FALSE(body.hitarea->hit(Point(-71.66 + 36, 135.05)));
    EXPECT_FALSE(body.white->visible());
    EXPECT_DOUBLE_EQ(body.white->alpha(), 0.5);
  }
  void waitState(int state, double seconds) {
    runUntil([&] { return cold().state == state; }, seconds, "state " + std::to_string(state));
    screenshot(prefix_ + std::to_string(state + 2) + "-state" + std::to_string(state));
  }

  // Lets `tool` go with its tip on the table top, away from every target: it goes home (or,
  // a napkin, into the bin) and the case stays where it was.
  void dropAway(clinic::items::DragItem& tool) {
    if (!probe_) return;
    // Each tool's home on the table, by type.
    const std::map<std::string, std::pair<double, double>> homes = {
        {"Thermometer", {0, -10}}, {"Spoon", {0, 0}},    {"Cup", {-20, -60}},
        {"Napkin", {0, -25}},      {"Seawater", {0, 0}}, {"spray2", {0, 0}}};
    EXPECT_DOUBLE_EQ(tool.defaultPosition()->x, homes.at(tool.type).first) << tool.type;
    EXPECT_DOUBLE_EQ(tool.defaultPosition()->y, homes.at(tool.type).second) << tool.type;
    const int state = cold().state;
    dragTip(tool, C(*tablo().panel));
    lift();
    wait(0.6);
    EXPECT_EQ(cold().state, state);
    if (tool.type == clinic::items::ItemsType::NAPKIN) {
      EXPECT_EQ(tool.parent(), tablo().bin.get());
      EXPECT_NE(cold().napkinTool.get(), &tool) << "a fresh napkin";
      return;
    }
    EXPECT_EQ(tool.parent(), &tablo());
    EXPECT_DOUBLE_EQ(tool.x(), tool.defaultPosition()->x);
    EXPECT_DOUBLE_EQ(tool.y(), tool.defaultPosition()->y);
    EXPECT_TRUE(tool.touchable());
  }

  void thermometer() {
    EXPECT_EQ(cold().state, -1);
    if (probe_) {
      // The suitcase has slid in after 1 s but opens only from 1.1 s on.
      auto& box = *tablo().doctorBox;
      runUntil([&] { return box.parent() == &tablo(); }, 3, "the suitcase");
      wait(0.9);
      tap(*box.front);
      wait(1);
      EXPECT_FALSE(cold().thermometer) << "a tap before the suitcase is armed does nothing";
    }
    openSuitcase();
    auto tool = cold().thermometer;
    ASSERT_TRUE(tool);
    dropAway(*tool);
    dragTip(*tool, G(*Registry::coldBody->hitarea, 0, 0));
    lift();
    // The remedy is drawn as the zoom ends, 5.5 s after it began; the seeds below give 16 draws
    // in a row on one side of 0.5, so the idle behaviour's own draws in between do not matter.
    runUntil([] { return Registry::child->scaleX() > 0.75; }, 2, "the zoom");
    wait(5.3);
    runtime::Random::seed(seed_);
    EXPECT_EQ(Registry::coldBody->thermometer, tool);
    EXPECT_EQ(tool->parent(), Registry::coldBody.get());
    waitState(0, 1.5);
    EXPECT_NEAR(liquid(), 155, 1);
  }

  // Returns whether the remedy was the spoon.
  bool remedy() {
    openSuitcase(prefix_ + "remedy-suitcase");
    ColdTable& t = cold();
    EXPECT_NE(!t.spoon, !t.cup) << "one remedy";
    if (auto spoon = t.spoon) {
      dropAway(*spoon);
      EXPECT_TRUE(spoon->full);
      dragTip(*spoon, G(*face().hitArea1, 0, 0));
      wait(0.8);
      screenshot(prefix_ + "2b-spoon");
      wait(0.8);
      EXPECT_FALSE(spoon->full);
      lift();
    } else {
      auto cup = t.cup;
      dropAway(*cup);
      if (probe_) {
        EXPECT_EQ(cup->drinkLevel, 100);
        EXPECT_DOUBLE_EQ(t.prt_smoke->emitterX(), 7);
        EXPECT_DOUBLE_EQ(t.prt_smoke->emitterY(), -70);
      }
      dragTip(*cup, G(*face().hitArea1, 0, 0));
      wait(1);
      screenshot(prefix_ + "2b-cup");
      runUntil([&] { return cup->drinkLevel == 0; }, 8, "the empty cup");
      lift();
    }
    waitState(1, 1);
    return t.spoon != nullptr;
  }

  void napkins() {
    openSuitcase();
    EXPECT_NEAR(liquid(), 117, 1);
    dropAway(*cold().napkinTool);
    for (int wipe = 0; wipe < 3; ++wipe) {
      runUntil([&] { return face().nose->dropsOn; }, 2, "a drop on the nose");
      auto napkin = cold().napkinTool;
      dragTip(*napkin, G(*face().hit_nose, 0, 0));
      EXPECT_TRUE(napkin->used);
      EXPECT_FALSE(face().nose->dropsOn);
      lift();
      waitState(2 + wipe, 1);
      EXPECT_EQ(napkin->parent(), tablo().bin.get()) << "thrown into the bin";
    }
    EXPECT_FALSE(cold().box->parent()) << "the box goes at state 4";
    wait(1.1);
    EXPECT_FALSE(tablo().bin->isOpen) << "the lid closes after the last napkin";
  }

  void seaWater() {
    openSuitcase();
    EXPECT_NEAR(liquid(), 80, 1);
    auto bottle = cold().seawater;
    dropAway(*bottle);
    dragTip(*bottle, G(*face().hit_nose, 0, 0));
    lift();
    EXPECT_EQ(bottle->parent(), face().nose.get());
    wait(0.5);
    EXPECT_TRUE(bottle->active);
    for (int spray = 0; spray < 4; ++spray) {
      EXPECT_FALSE(bottle->started);
      tap(*bottle);
      EXPECT_TRUE(bottle->started);
      if (spray == 0) {
        wait(0.2);
        screenshot(prefix_ + "6a-seawater");
      }
      wait(1.6);
    }
    waitState(5, 1.5);
    EXPECT_FALSE(bottle->parent()) << "the bottle is gone";
  }

  void throatSpray() {
    openSuitcase();
    EXPECT_NEAR(liquid(), 44, 1);
    auto spray = cold().spray;
    const size_t armatures = bones::animation::WorldClock::clock()->size();
    if (probe_) {
      // Let go with every bacterium alive: the spray goes home, the same bacteria wait.
      finger_ = xy(touchPoint(*spray));
      down(finger_);
      jiggle(2);
      lift();
      wait(1.2);
      EXPECT_EQ(cold().state, 5);
      EXPECT_EQ(spray->parent(), &tablo());
      ASSERT_NE(face().coldMouthClose(), nullptr);
      EXPECT_FALSE(face().coldMouthClose()->allKilled);
    }
    finger_ = xy(touchPoint(*spray));
    down(finger_);
    const XY tip = tipOf(*spray);
    const XY off{tip.x - finger_.x, tip.y - finger_.y};
    wait(1.1);
    auto* mouth = face().coldMouthClose();
    ASSERT_NE(mouth, nullptr);
    EXPECT_EQ(mouth->bacilas.size(), 15u);
    screenshot(prefix_ + "6b-throat");
    EXPECT_TRUE(mouth->hit(Point(179, 0)));
    EXPECT_DOUBLE_EQ(mouth->prt->emitterX(), 179);
    EXPECT_FALSE(mouth->hit(Point(180, 0)));
    int moves = 0;
    runUntil(
        [&] {
          if (mouth->allKilled) return true;
          for (const auto& b : mouth->bacilas) {
            if (b->life <= 0) continue;
            const XY c = C(*b);
            // A move to the same place is no move; nudge it.
            const double nudge = moves % 2 ? 0.5 : -0.5;
            finger_ = {c.x - off.x + nudge, c.y - off.y};
            move(finger_);
            ++moves;
            break;
          }
          return mouth->allKilled;
        },
        60, "every bacterium killed");
    stripBurst(prefix_ + "burst", *mouth);
    for (const auto& b : mouth->bacilas) EXPECT_EQ(b->life, 0);
    EXPECT_EQ(bones::animation::WorldClock::clock()->size(), armatures)
        << "dead bacteria leave the world clock";
    mouth->bacilas.front()->shoot();
    EXPECT_EQ(mouth->bacilas.front()->life, 0) << "a dead bacterium takes no more hits";
    lift();
    waitState(6, 1.5);
    EXPECT_FALSE(spray->parent()) << "the spray leaves at state 6";
  }

  void finale() {
    expectFinaleShows();
    screenshot(prefix_ + "9-finale");
    wait(0.8);
    EXPECT_NEAR(liquid(), 4, 1);
    returnToMenu(6);
    EXPECT_FALSE(Registry::coldTable);
    const auto* pending = tools::utils::Time::functions();
    EXPECT_TRUE(!pending || pending->empty());
  }

  // Enters and plays the whole case; returns whether the remedy was the spoon. The screenshots
  // are named after `run`.
  bool play(const std::string& character, uint64_t seed, const std::string& run) {
    prefix_ = "cold-" + run + "-";
    enter(character, seed);
    thermometer();
    const bool spoon = remedy();
    napkins();
    seaWater();
    throatSpray();
    finale();
    return spoon;
  }

  std::string prefix_;
  double savedRate_ = 60;
  // Also lets every tool go away from its target once, and taps the suitcase too early.
  bool probe_ = false;
  uint64_t seed_ = 1;
};

TEST_F(ColdCase, TheGirlPlaysTheCaseWithTheTeaCupAndToolsLetGoAwayReturn) {
  probe_ = true;
  EXPECT_FALSE(play("girl", kTea, "girl-tea"));
}

TEST_F(ColdCase, TheGirlPlaysTheCaseWithTheSyrupSpoon) {
  EXPECT_TRUE(play("girl", kSyrup, "girl-syrup"));
}

TEST_F(ColdCase, TheBoyAlwaysGetsTheSyrupSpoonAndToolsLetGoAwayReturn) {
  probe_ = true;
  EXPECT_TRUE(play("boy", kTea, "boy"));
}

TEST_F(ColdCase, TheAfroPlaysTheCase) {
  play("afro", kTea, "afro");
}

// The table's own rows, each creator and step called directly: where the patient sits, what
// each creator lays out and sounds, the camera's moves, and what each step sets going and when.
TEST_F(ColdCase, TheTableLaysOutItsRowsAndTimesItsSteps) {
  using clinic::patient::CursorMovement;
  using testkit::held;
  using testkit::run;
  using T = ColdTable;
  enter("girl", kTea);
  ColdTable& t = cold();
  auto& child = *Registry::child;
  expectPose(child, {192, 236, 0, 0.7});
  expectPose(*child.background, {0, 20 / 0.7, 0, 1 / 0.7});
  EXPECT_EQ(t.state, -1);
  EXPECT_TRUE(CursorMovement::state().sneezing_on);
  EXPECT_EQ(face().neutralPosition(), "EmotionNeutral");
  // The first step again, as the case starts it: the thermometer's suitcase 1.5 s later.
  runUntil([&] { return t.doctorBox->parent() == &t; }, 3, "the case's own first suitcase");
  t.state = -2;
  CursorMovement::state().sneezing_on = false;
  t.setState(-1);
  EXPECT_TRUE(CursorMovement::state().sneezing_on);
  expectMoments({{1.5, "the thermometer's suitcase", suitcaseCame()}});

  // clang-format off
  expectCreatorRows({
      {"thermometer", run(t, &T::initThermometer), "Termometras_stalas",
       {{"thermometer", held(t, &T::thermometer), XY{0, -10}, true, true, false,
         {0, -10, 0, 0.3}, 0.2, {0, -10, 0, 0.4}, true, true}}},
      {"cup", run(t, &T::initCup), "Puodukas_stalas",
       {{"cup", held(t, &T::cup), XY{-20, -60}, true, true, true,
         {-14.53, -25, 0, 0.2}, 0.2, {-35.15, -61.09, 0, 0.5}, true, true}}},
      {"syrup", run(t, &T::initDrugs), "Bonkutete_su_pipete_paemimas",
       {{"spoon", held(t, &T::spoon), XY{0, 0}, false, true, false,
         {0, 0, 0, 0.1}, 0.2, {0, 0, 0, 0.5}, true, true},
        {"bottle", held(t, &T::bottle), std::nullopt, false, false, false,
         {-16, -20, 0, 0.1}, 0.2, {-16, -20, 0, 0.5}, true, true}}},
      {"sea water", run(t, &T::createSeawater), "Dezute_stalas",
       {{"bottle", held(t, &T::seawater), XY{0, 0}, true, true, false,
         {0, 0, 0, 0.2}, 0.3, {0, 0, 0, 0.5}, true, true}}},
      {"throat spray", run(t, &T::initSpray), "Bonkute_stalas",
       {{"spray", held(t, &T::spray), XY{0, 0}, true, true, false,
         {0, 0, 0, 0.5}, 0, {0, 0, 0, 0.5}, false, true}}},
      {"napkins", run(t, &T::initNapkin), "Dezute_stalas",
       {{"box", held(t, &T::box), std::nullopt, false, false, false,
         {-20, -20, 0, 0.2}, 0.2, {-50, -60, 0, 0.5}, true, true},
        {"napkin", held(t, &T::napkinTool), XY{0, -25}, false, true, false,
         {0, -25, 0, 0.5}, 0, {0, -25, 0, 0.5}, false, true}}},
  });
  // clang-format on
  EXPECT_DOUBLE_EQ(t.bottle->pivotX(), 70);
  EXPECT_DOUBLE_EQ(t.bottle->pivotY(), 140);
  // The nose runs 0.4 s after the napkin box came (the row waited 0.25 s of it).
  EXPECT_FALSE(face().nose->dropsOn);
  wait(0.2);
  EXPECT_TRUE(face().nose->dropsOn);
  // The tea's steam: made with the cup at its start pose, then over the cup while it is held.
  EXPECT_DOUBLE_EQ(t.prt_smoke->interval(), 0.4);
  EXPECT_NEAR(t.prt_smoke->emitterX(), -14.53 + 5, 1e-9);
  EXPECT_NEAR(t.prt_smoke->emitterY(), -25 - 50, 1e-9);
  t.onCupStart(t.cup.get());
  EXPECT_NEAR(t.prt_smoke->emitterX(), -35.15 + 40, 1e-9);
  EXPECT_NEAR(t.prt_smoke->emitterY(), -61.09 - 55, 1e-9);
  t.onMoveCup();
  EXPECT_NEAR(t.prt_smoke->emitterY(), -61.09 - 65, 1e-9);

  // The zoom on the reading, and back 5.5 s later, which steps the case to 0 and brings the
  // remedy 0.7 s after that.
  t.zoomtermo();
  wait(1.05);
  expectPose(child, {354.56, 146.94, 0, 1.46});
  expectMoments({{5.5 - 1.05, "the return from the zoom", [&] { return t.state == 0; }},
                 {5.5 - 1.05 + 0.7, "the remedy's suitcase", suitcaseCame()}});
  wait(0.5);
  expectPose(child, {192, 236, 0, 0.7});

  const auto heard = [this](const char* sound) {
    countSounds();
    return [this, sound, before = sounds[sound]] { return sounds[sound] > before; };
  };
  t.setState(1);
  EXPECT_FALSE(CursorMovement::state().sneezing_on);
  expectMoments({{0.7, "reading 2", heard("K_termometras_down_01")},
                 {4.5, "the napkins' suitcase", suitcaseCame()}});
  for (int drop = 2; drop <= 3; ++drop) {
    face().nose->clear();
    t.setState(drop);
    expectMoments({{0.5, "a drop from the nose", [&] { return face().nose->dropsOn; }}});
  }
  const std::string thanks = "eSypsosiPoVeiksmo";
  t.setState(4);
  EXPECT_EQ(face().currentEmotion, thanks);
  EXPECT_FALSE(t.box->parent()) << "the napkin box goes";
  EXPECT_NE(t.napkinTool->parent(), &t);
  expectMoments({{0.7, "reading 3", heard("K_termometras_down_02")},
                 {2.3, "the thank-you", faceLeft(thanks)},
                 {4.5, "the sea water's suitcase", suitcaseCame()}});
  t.setState(5);
  EXPECT_EQ(face().currentEmotion, thanks);
  EXPECT_TRUE(CursorMovement::state().moveHead);
  expectMoments({{0.7, "reading 4", heard("K_termometras_down_03")},
                 {2.3, "the thank-you", faceLeft(thanks)},
                 {4.5, "the throat spray's suitcase", suitcaseCame()}});

  // The throat spray zooms into the open mouth and out again.
  t.startSprayDrag(t.spray.get());
  wait(1.05);
  expectPose(child, {192, 236, 0, 2});
  t.stopSprayDrag(t.spray.get());
  wait(1.05);
  expectPose(child, {192, 236, 0, 0.7});
  EXPECT_EQ(t.state, 5) << "bacteria are left";

  const auto readings = heard("K_termometras_down_03");
  t.setState(6);
  EXPECT_TRUE(readings()) << "the healthy reading at once";
  expectMoments({{1, "the finale", heard("P_plojimai")},
                 {1.5, "the thermometer's fade", [&] { return t.thermometer->alpha() < 1; }},
                 {2, "the thermometer faded", [&] { return t.thermometer->alpha() == 0; }}});
}

}  // namespace
