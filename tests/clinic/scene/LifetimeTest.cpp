#include <algorithm>

#include "clinic/shell/FristScene.h"
#include "clinic/shell/HomeScene.h"
#include "clinic/shell/Services.h"
#include "components/KidLock.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "runtime/core/Random.h"
#include "testkit/CaseKit.h"
#include "testkit/Load.h"
#include "tools/utils/TouchUtil.h"

namespace {

using clinic::shell::FristScene;
using clinic::shell::HomeScene;
using testkit::Load;

// Whole trips through the game played by touches, each drawn: what a trip builds goes with it.
class Lifetime : public testkit::CaseTest {
 protected:
  static constexpr int kTiles = 5;

  // The real banner and gate: stand-ins would hold the callbacks that close their cycles.
  void SetUp() override {
    testkit::CaseTest::SetUp();
    clinic::shell::Services::install(nullptr);
    services = nullptr;
  }
  void TearDown() override {
    platform::display::Stage::instance().setFrameRate(savedRate_);
    testkit::CaseTest::TearDown();
  }

  // Title → Play → the character choice → its home button → the title, settled: the menu goes
  // with everything it made, the characters button it never showed included.
  void menuToTitleByHome() {
    tap(*scene<FristScene>()->play);
    runUntil([this] { return atMenu(); }, 5, "the menu");
    HomeScene& menu = *scene<HomeScene>();
    const runtime::WeakRef<HomeScene> made(&menu);
    tap(*menu.exitBut);
    runUntil([this] { return atTitle(); }, 5, "the title");
    // The title's drop-in ends after 2.5 s; the tween engine lets go of finished tweens, and
    // with them their targets, once every 60 frames.
    wait(4);
    EXPECT_TRUE(made.expired()) << "the menu left by its home button is alive";
  }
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
  // From the folder, every case in turn (the last one, which has no tile, by the hook); `play`
  // gets the case's stage index. A visit that has not ended is left by its exit button.
  void everyCase(const std::function<void(int)>& play) {
    for (int tile = 0; tile <= kTiles; ++tile) {
      if (tile < kTiles) {
        tap(*scene<HomeScene>()->papke->buts.at(static_cast<size_t>(tile)));
        runUntil([this] { return scene<Scene>() && !game().switching(); }, 10, "the case");
      } else {
        enterByHook("girl", kHoney);
      }
      play(tile);
      if (scene<Scene>()) tap(*patientScene().exitBut);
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

TEST_F(Lifetime, RoundTripsWithTheRealComponentsLeaveNoObjectAlive) {
  startToTitle();
  wait(3);
  auto trip = [this] {
    runtime::Random::seed(1);  // every trip plays alike, so the caches the first fills suffice
    titleToFolder();
    everyCase([this](int) { wait(1); });
    folderToTitle();
    menuToTitleByHome();
    testkit::trimRenderPool();
  };
  trip();  // the first trip fills the class-wide caches and pools
  const size_t baseline = runtime::Object::liveCount();
  for (int n = 2; n <= 3; ++n) {
    trip();
    EXPECT_EQ(runtime::Object::liveCount(), baseline) << "objects left alive by round trip " << n;
  }
}

TEST_F(Lifetime, SoakVisitsPlayedByTouchesLeaveNothingBehind) {
  constexpr int kRounds = 4;
  // Software GL draws every frame; 30 frames a second halve the cost of a visit.
  platform::display::Stage::instance().setFrameRate(30);
  startToTitle();
  wait(3);
  titleToFolder();
  std::vector<Load> loads;
  for (int round = 0; round < kRounds; ++round) {
    runtime::Random::seed(1);  // every round plays alike, so the caches the first fills suffice
    everyCase([this](int) { playAsAChild(); });
    wait(6);  // the last sounds end, the folder slides back in
    testkit::trimRenderPool();
    loads.push_back(Load::now());
    // A GL driver drawing on threads of its own holds a frame's scene while it draws: the lowest
    // reading over a few frames is what stays.
    for (int frame = 0; frame < 10; ++frame) {
      runFor(1.0 / 30);
      loads.back().kb = std::min(loads.back().kb, testkit::residentKb());
    }
  }
  const Load& first = loads.front();
  const Load& last = loads.back();
  // A sound name first heard in a later round adds its record, which keeps its channel and the
  // channel's transform: the sound manager's cache filling, not a visit left behind.
  const size_t heard = 3 * (last.soundRecords - first.soundRecords);
  EXPECT_EQ(last.objects, first.objects + heard);
  EXPECT_EQ(last.attached, first.attached);
  EXPECT_EQ(last.armatures, first.armatures);
  EXPECT_EQ(last.juggled, first.juggled);
  EXPECT_EQ(last.tweens, first.tweens);
  EXPECT_EQ(last.timers, first.timers);
#ifndef __SANITIZE_ADDRESS__  // its quarantine keeps freed memory resident
  EXPECT_LT(last.kb - first.kb, 8 * 1024) << "resident memory grew from " << first.kb << " kB";
#endif
}

// Each case played by touches to its end, through every step: its scene, table, patient and
// every tool it handed out go with the visit.
TEST_F(Lifetime, SoakCasesPlayedToTheirEndLeaveNoVisitAlive) {
  // Software GL draws every frame; 30 frames a second halve the cost of the menu's part.
  platform::display::Stage::instance().setFrameRate(30);
  startToTitle();
  wait(3);
  titleToFolder();
  runtime::Random::seed(1);  // the same remedies and the same bees every run
  everyCase([this](int index) { playToTheEnd(index); });
  wait(6);  // the last sounds end, the folder slides back in
  // The engine keeps the last touch and its target until the next one: a touch in the menu's
  // bottom-left corner lets the last visit's bee go.
  const auto& area = *clinic::shell::Game::screenSize();
  const XY corner = G(*scene<HomeScene>(), area.x + 5, area.y + area.height - 5);
  down(corner);
  up(corner);
  wait(1);
  for (const auto& [what, made] : visits) EXPECT_TRUE(made.expired()) << what << " is alive";
}

}  // namespace
