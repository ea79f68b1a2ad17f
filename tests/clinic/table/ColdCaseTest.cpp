#include <cmath>
#include <string>

#include "clinic/items/ThermometerDrag.h"
#include "clinic/patient/BodyCold.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/ColdMouth.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/FinalPopup.h"
#include "clinic/shell/HomeScene.h"
#include "clinic/table/ColdTable.h"
#include "platform/display/Stage.h"
#include "runtime/core/Random.h"
#include "testkit/VisitKit.h"
#include "tools/utils/Time.h"

namespace {

using clinic::patient::Face;
using clinic::scene::ChildScene;
using clinic::table::ColdTable;
using Registry = clinic::scene::Scene;

constexpr int kColdStage = 3;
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
    runtime::Random::seed(seed);
    enterByHook(character, kColdStage);
    screenshot("cold-" + character + "-0-start");
  }
  void waitState(int state, double seconds) {
    runUntil([&] { return cold().state == state; }, seconds, "state " + std::to_string(state));
    screenshot(prefix_ + std::to_string(state + 2) + "-state" + std::to_string(state));
  }

  void thermometer() {
    EXPECT_EQ(cold().state, -1);
    openSuitcase();
    auto tool = cold().thermometer;
    ASSERT_TRUE(tool);
    dragTip(*tool, G(*Registry::coldBody->hitarea, 0, 0));
    lift();
    EXPECT_EQ(Registry::coldBody->thermometer, tool);
    EXPECT_EQ(tool->parent(), Registry::coldBody.get());
    waitState(0, 7.5);
    EXPECT_NEAR(liquid(), 155, 1);
  }

  // Returns whether the remedy was the spoon.
  bool remedy() {
    openSuitcase();
    ColdTable& t = cold();
    EXPECT_NE(!t.spoon, !t.cup) << "one remedy";
    if (auto spoon = t.spoon) {
      dragTip(*spoon, G(*face().hitArea1, 0, 0));
      wait(1.6);
      EXPECT_FALSE(spoon->full);
      lift();
    } else {
      auto cup = t.cup;
      dragTip(*cup, G(*face().hitArea1, 0, 0));
      runUntil([&] { return cup->drinkLevel == 0; }, 8, "the empty cup");
      lift();
    }
    waitState(1, 1);
    return t.spoon != nullptr;
  }

  void napkins() {
    openSuitcase();
    EXPECT_NEAR(liquid(), 117, 1);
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
  }

  void seaWater() {
    openSuitcase();
    EXPECT_NEAR(liquid(), 80, 1);
    auto bottle = cold().seawater;
    dragTip(*bottle, G(*face().hit_nose, 0, 0));
    lift();
    EXPECT_EQ(bottle->parent(), face().nose.get());
    wait(0.5);
    EXPECT_TRUE(bottle->active);
    for (int spray = 0; spray < 4; ++spray) {
      EXPECT_FALSE(bottle->started);
      tap(*bottle);
      EXPECT_TRUE(bottle->started);
      wait(1.6);
    }
    waitState(5, 1.5);
    EXPECT_FALSE(bottle->parent()) << "the bottle is gone";
  }

  void throatSpray() {
    openSuitcase();
    EXPECT_NEAR(liquid(), 44, 1);
    auto spray = cold().spray;
    finger_ = xy(touchPoint(*spray));
    down(finger_);
    const XY tip = tipOf(*spray);
    const XY off{tip.x - finger_.x, tip.y - finger_.y};
    wait(1.1);
    auto* mouth = face().coldMouthClose();
    ASSERT_NE(mouth, nullptr);
    EXPECT_EQ(mouth->bacilas.size(), 15u);
    screenshot(prefix_ + "6b-throat");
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
    for (const auto& b : mouth->bacilas) EXPECT_EQ(b->life, 0);
    lift();
    waitState(6, 1.5);
    EXPECT_FALSE(spray->parent()) << "the spray leaves at state 6";
  }

  void finale() {
    auto* visit = scene<ChildScene>();
    wait(2.2);
    screenshot(prefix_ + "9-finale");
    int popups = 0;
    for (int i = 0; i < visit->numChildren(); ++i) {
      popups += dynamic_cast<clinic::shell::FinalPopup*>(visit->getChildAt(i)) ? 1 : 0;
    }
    EXPECT_EQ(popups, 1);
    wait(0.8);
    EXPECT_NEAR(liquid(), 4, 1);
    runUntil([&] { return scene<clinic::shell::HomeScene>() && !game().switching(); }, 6,
             "the menu");
    EXPECT_FALSE(Registry::coldTable);
    const auto* pending = tools::utils::Time::functions();
    EXPECT_TRUE(!pending || pending->empty());
  }

  // Enters and plays the whole case; returns whether the remedy was the spoon.
  bool play(const std::string& character, uint64_t seed) {
    prefix_ = "cold-" + character + "-" + std::to_string(seed) + "-";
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
};

TEST_F(ColdCase, TheGirlPlaysTheCaseWithTheTeaCup) {
  EXPECT_FALSE(play("girl", 3));
}

TEST_F(ColdCase, TheGirlPlaysTheCaseWithTheSyrupSpoon) {
  EXPECT_TRUE(play("girl", 1));
}

TEST_F(ColdCase, TheBoyAlwaysGetsTheSyrupSpoon) {
  EXPECT_TRUE(play("boy", 3));
}

TEST_F(ColdCase, TheAfroPlaysTheCase) {
  play("afro", 2);
}

}  // namespace
