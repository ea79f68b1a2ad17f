/*
 * Plays one stage per test, acts on a prop by touch or direct call, and checks which sounds that
 * action added. enter() opens the stage and starts the counting, so it has to run before
 * expectSays(), which compares the counts before and after an action. Levels come from the sound
 * manager's records instead, as they stand once the action is over.
 */
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "clinic/patient/Bacila.h"
#include "clinic/patient/Bandage.h"
#include "clinic/patient/BigMouth.h"
#include "clinic/patient/BiteBump.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/ColdMouth.h"
#include "clinic/patient/EarSick.h"
#include "clinic/patient/HandZoom.h"
#include "clinic/patient/Leaf.h"
#include "clinic/patient/Mushroom2.h"
#include "clinic/patient/Splinter.h"
#include "clinic/patient/props/BadTooth.h"
#include "clinic/patient/props/Microbe.h"
#include "clinic/scene/Scene.h"
#include "testkit/VisitKit.h"
#include "tools/utils/SoundManager.h"

namespace {

using clinic::patient::Child;
using testkit::childrenOf;
using tools::utils::SoundManager;

// Stage indices of the cases.
constexpr int kEar = 0, kSplinters = 1, kCold = 3, kDentist = 4, kHoney = 5;

// What the props the child pulls, taps or bursts are heard saying: each action's sounds by name
// and count, each at its level.
class PropSounds : public testkit::VisitTest {
 protected:
  // Valid only after enter(): the scene's child is dereferenced without a check.
  Child& child() { return *clinic::scene::Scene::child.get(); }
  void enter(int stage) {
    enterByHook("girl", stage);
    // Sounds of the half second that follows are counted too, but expectSays() subtracts them.
    countSounds();
    wait(0.5);
  }
  // One action: `heard` counts the sounds it must be heard saying, at their levels; of
  // `oneOf`, one sound exactly is heard once.
  struct Heard {
    std::string name;
    int times;
    // {"aaa", 1} expects one sound at level 1, and a third value, as in {name, 1, 3}, expects
    // level 3.
    double level = 1;
  };
  // Sounds that are not listed go unnoticed. A missing record ends only this helper, skipping its
  // remaining checks, and the test goes on.
  void expectSays(const std::function<void()>& act, const std::vector<Heard>& heard,
                  const std::vector<std::string>& oneOf = {}) {
    const auto before = sounds;
    act();
    // A name absent from the snapshot counts as 0 before the action; one at 2 before and 3 after
    // gives 1.
    auto added = [&](const std::string& name) {
      auto was = before.find(name);
      return sounds[name] - (was == before.end() ? 0 : was->second);
    };
    for (const Heard& h : heard) {
      EXPECT_EQ(added(h.name), h.times) << h.name;
      auto* record = SoundManager::record(h.name);
      ASSERT_NE(record, nullptr) << h.name;
      EXPECT_DOUBLE_EQ(record->defVolume, h.level) << h.name;
    }
    // Summing over the set makes two different variants, or one heard twice, give 2 and fail. An
    // empty set is skipped, since its sum of 0 would fail as well.
    int ofTheSet = 0;
    for (const std::string& name : oneOf) ofTheSet += added(name);
    if (!oneOf.empty()) {
      EXPECT_EQ(ofTheSet, 1) << "one of " << oneOf.front() << " ...";
    }
  }
  // Presses on `grip` and pulls the finger straight away from `prop`'s origin by `units` of
  // `prop`'s own length.
  void pullOut(Object& grip, Object& prop, double units) {
    // The prop's origin sets only the direction; the finger starts on the grip. With a unit length
    // of 0.5, 100 units make a pull of 50.
    pullAway(xy(touchPoint(grip)), G(prop, 0, 0), units * unitOf(prop), 8);
  }
};

TEST_F(PropSounds, SplintersRattleAndLeavesRustle) {
  enter(kSplinters);
  auto& splinter = *childrenOf<clinic::patient::Splinter>(*child().handZoom).at(0);
  expectSays([&] { pull(xy(touchPoint(*splinter.splinter)), splinter, 60); }, {},
             {"P_rakstis_01", "P_rakstis_02", "P_rakstis_03", "P_rakstis_04", "P_rakstis_05"});
  auto& leaf = *childrenOf<clinic::patient::Leaf>(*child().handZoom).at(0);
  expectSays([&] { tap(leaf); }, {{"P_sakele", 1}});
}

// The bee's "kick_fly" is heard in the honey case's own tests.
TEST_F(PropSounds, AStingPops) {
  enter(kHoney);
  auto& face = *child().face;
  auto& bump = *childrenOf<clinic::patient::BiteBump>(*face.faceItemsHolder).at(0);
  expectSays([&] { pull(xy(touchPoint(*bump.splinter)), bump, 45); }, {{"splinter_pop", 1}});
}

TEST_F(PropSounds, AMushroomCriesWhenTakenAndBurstsWhenOut) {
  enter(kEar);
  auto& ear = dynamic_cast<clinic::patient::EarSick&>(*child().face->ausis_sick_left);
  tap(*childrenOf<clinic::patient::Bandage>(ear).at(0)->bandage);
  wait(1);
  auto& mushroom = *ear.mushrooms.at(0);
  // The sound names below are fixed, so the test stops if another mushroom comes first.
  ASSERT_EQ(mushroom.id, 1);
  expectSays([&] { pullOut(*mushroom.mushroom, mushroom, 100); },
             {{"G_Grybas_reakcijos_01", 1}, {"D_bakterijos_sprogsta_05", 1}});
}

TEST_F(PropSounds, TheDentistsCheekGermsAndBadToothSpeak) {
  enter(kDentist);
  auto& face = *child().face;
  expectSays(
      [&] {
        tap(*face.big_cheek);
        wait(1.5);
      },
      {{"D_zandukas_paspaudimas", 1}, {"aaa", 1}});
  auto& open = dynamic_cast<clinic::patient::BigMouth&>(*face.newMouth);
  auto& germ = *childrenOf<clinic::patient::props::Microbe>(*open.mouth).at(0);
  ASSERT_EQ(germ.id, 1);
  expectSays(
      [&] {
        // The wait belongs to the action, so a burst that sounds shortly after the pull still
        // counts.
        pullOut(*germ.mushroom, germ, 120);
        wait(0.5);
      },
      {{"D_bakterijos_reakcijos_01", 1}, {"D_bakterijos_sprogsta_01", 1, 3}});
  auto& tooth = *open.bigT;
  // Called directly, with a snapshot of its own, so this sound is kept apart from that of the pull
  // below.
  expectSays([&] { tooth.createVibro(); }, {{"D_dantukas_kliba", 1}});
  expectSays([&] { pull(xy(touchPoint(*tooth.splinter)), tooth, 60); },
             {{"D_dantukas_istraukia", 1}});
}

TEST_F(PropSounds, TheThroatOpensAndABacteriumBursts) {
  enter(kCold);
  auto& face = *child().face;
  expectSays([&] { face.openMouth(); }, {{"aaa", 1}});
  auto& throat = dynamic_cast<clinic::patient::ColdMouth&>(*face.coldMouth);
  auto& bacterium = *throat.bacilas.at(0);
  expectSays(
      [&] {
        // The burst must come within these twenty shots, and the shots after it must not repeat
        // its sound, as one is expected in total.
        for (int i = 0; i < 20; ++i) bacterium.shoot();
      },
      {{"D_bakterijos_sprogsta_01", 1, 3}});
}

}  // namespace
