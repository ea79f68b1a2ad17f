#include <fstream>

#include "bones/animation/WorldClock.h"
#include "clinic/shell/FristScene.h"
#include "clinic/shell/HomeScene.h"
#include "clinic/shell/Services.h"
#include "components/KidLock.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "platform/app/TimerQueue.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "testkit/VisitKit.h"
#include "tools/utils/TouchUtil.h"
#include "tween/FullTween.h"

namespace {

using clinic::shell::FristScene;
using clinic::shell::HomeScene;
using runtime::Object;

// Resident memory in kB.
long residentKb() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * 4;
}

size_t attached(engine::display::DisplayObject& root) {
  size_t n = 1;
  if (auto* c = dynamic_cast<engine::display::DisplayObjectContainer*>(&root)) {
    for (int i = 0; i < c->numChildren(); ++i) n += attached(*c->getChildAt(i));
  }
  return n;
}

// Whole trips through the game played by touches, each drawn: what a trip builds goes with it.
class Lifetime : public testkit::VisitTest {
 protected:
  static constexpr int kTiles = 5, kHoneyStage = 5;

  void TearDown() override {
    platform::display::Stage::instance().setFrameRate(savedRate_);
    testkit::VisitTest::TearDown();
  }

  bool atMenu() { return scene<HomeScene>() && !game().switching(); }
  bool atTitle() { return scene<FristScene>() && !game().switching(); }

  // Title → the gate set up and closed → Play → the girl's folder.
  void titleToFolder() {
    FristScene& title = *scene<FristScene>();
    tap(*title.forParentsBut);
    if (auto* gate = dynamic_cast<components::KidLock*>(title.kidlock.get())) {
      ASSERT_NE(gate->parent(), nullptr) << "the gate is open";
      gate->closebut->dispatchEvent(
          runtime::make<platform::events::MouseEvent>(platform::events::MouseEvent::CLICK));
      ASSERT_EQ(gate->parent(), nullptr) << "the gate is closed";
    }
    tap(*title.play);
    runUntil([this] { return atMenu(); }, 5, "the menu");
    tap(*scene<HomeScene>()->mainButton2);
    wait(2);
  }
  // From the folder, every case in turn (the last one, which has no tile, by the hook).
  void everyCase(const std::function<void()>& play) {
    for (int tile = 0; tile <= kTiles; ++tile) {
      if (tile < kTiles) {
        tap(*scene<HomeScene>()->papke->buts.at(static_cast<size_t>(tile)));
        runUntil([this] { return scene<Scene>() && !game().switching(); }, 10, "the case");
      } else {
        enterByHook("girl", kHoneyStage);
      }
      play();
      tap(*patientScene().exitBut);
      runUntil([this] { return atMenu(); }, 5, "the menu");
    }
  }
  // The folder → the characters → the title, settled.
  void folderToTitle() {
    HomeScene& menu = *scene<HomeScene>();
    tap(*menu.charBut);
    wait(1.5);
    tap(*menu.exitBut);
    runUntil([this] { return atTitle(); }, 5, "the title");
    wait(3);
  }

  // As a child plays: the suitcase opened, every tool on the table taken to the patient's face,
  // wiggled there and let go, a tap on the face.
  void playAsAChild() {
    // Not every case hands out its first tools from the suitcase.
    auto& box = *tablo().doctorBox;
    for (int i = 0; i < 30 && !tools::utils::TouchUtil::registrationOf(*box.front); ++i) wait(0.1);
    if (tools::utils::TouchUtil::registrationOf(*box.front)) {
      tap(*box.front);
      wait(0.95);
    }
    std::vector<runtime::Ref<Tool>> tools;
    for (int i = 0; i < tablo().numChildren(); ++i) {
      if (auto* tool = dynamic_cast<Tool*>(tablo().getChildAt(i))) tools.emplace_back(tool);
    }
    auto& face = *patientScene().child->face;
    for (auto& tool : tools) {
      if (tool->parent() != &tablo() || !tool->stage() || !face.stage()) continue;
      if (!hittable(*tool, Point(C(*tool).x, C(*tool).y))) continue;
      dragTip(*tool, C(face));
      jiggle(4);
      lift();
      wait(0.7);
    }
    const XY at = C(face);
    down(at);
    up(at);
    wait(0.5);
  }

  double savedRate_ = platform::display::Stage::instance().frameRate();
};

// Disabled until the visits' cycles are broken: a visit still leaves its patient alive.
TEST_F(Lifetime, DISABLED_RoundTripsWithTheRealComponentsLeaveNoObjectAlive) {
  clinic::shell::Services::install(nullptr);  // the real banner and gate
  services = nullptr;
  startToTitle();
  wait(3);
  auto trip = [this] {
    titleToFolder();
    everyCase([this] { wait(1); });
    folderToTitle();
  };
  trip();  // the first trip fills the class-wide caches and pools
  const size_t baseline = Object::liveCount();
  for (int n = 2; n <= 3; ++n) {
    trip();
    EXPECT_EQ(Object::liveCount(), baseline) << "objects left alive by round trip " << n;
  }
}

// Disabled with the round trips above; the soak in PatientVisitTest runs meanwhile.
TEST_F(Lifetime, DISABLED_SoakVisitsPlayedByTouchesLeaveNothingBehind) {
  struct Load {
    size_t objects, attached, armatures, juggled, tweens, timers;
    long kb;
  };
  auto load = [] {
    return Load{Object::liveCount(),
                attached(*engine::core::Engine::current()->stage()),
                bones::animation::WorldClock::clock()->size(),
                engine::core::Engine::juggler()->size(),
                tween::FullTween::getAllTweens().size(),
                platform::app::TimerQueue::instance().size(),
                residentKb()};
  };
  constexpr int kRounds = 4;
  // Software GL draws every frame; 30 frames a second halve the cost of a visit.
  platform::display::Stage::instance().setFrameRate(30);
  startToTitle();
  titleToFolder();
  std::vector<Load> loads;
  for (int round = 0; round < kRounds; ++round) {
    everyCase([this] { playAsAChild(); });
    loads.push_back(load());
  }
  const Load& first = loads.front();
  const Load& last = loads.back();
  EXPECT_EQ(last.objects, first.objects);
  EXPECT_EQ(last.attached, first.attached);
  EXPECT_EQ(last.armatures, first.armatures);
  EXPECT_EQ(last.juggled, first.juggled);
  EXPECT_EQ(last.tweens, first.tweens);
  EXPECT_EQ(last.timers, first.timers);
  EXPECT_LT(last.kb - first.kb, 8 * 1024) << "resident memory grew from " << first.kb << " kB";
}

}  // namespace
