#include "testkit/VisitKit.h"

#include <cmath>
#include <stdexcept>

#include "clinic/shell/FinalPopup.h"
#include "clinic/shell/FristScene.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/HomeScene.h"
#include "testkit/GameHook.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/TouchUtil.h"

namespace testkit {

using clinic::shell::Game;

namespace {

constexpr int kSteps = 9;

}  // namespace

VisitTest::Scene& VisitTest::enterByHook(const std::string& character, int index) {
  if (!launcher) startToTitle();
  GameHook::enterCase(character, index);
  runUntil([this] { return scene<Scene>() && !game().switching(); }, 10, "the case");
  return patientScene();
}

VisitTest::Scene& VisitTest::enterByFolder(const std::string& character, int tile) {
  startToTitle();
  tap(*scene<clinic::shell::FristScene>()->play);
  runUntil([this] { return scene<clinic::shell::HomeScene>() && !game().switching(); }, 5,
           "the menu");
  auto& menu = *scene<clinic::shell::HomeScene>();
  tap(character == "boy"    ? *menu.mainButton
      : character == "girl" ? *menu.mainButton2
                            : *menu.mainButton3);
  wait(2);
  tap(*menu.papke->buts.at(static_cast<size_t>(tile)));
  runUntil([this] { return scene<Scene>() && !game().switching(); }, 10, "the case");
  return patientScene();
}

VisitTest::Scene& VisitTest::patientScene() {
  // A case that failed to open fails its test here instead of crashing the run.
  auto* current = scene<Scene>();
  if (!current) throw std::runtime_error("no patient scene");
  return *current;
}

clinic::table::Table& VisitTest::tablo() {
  auto* table = Scene::tablo.get();
  if (!table) throw std::runtime_error("no case table");
  return *table;
}

VisitTest::XY VisitTest::G(Object& obj, double lx, double ly) {
  return xy(*obj.localToGlobal(Point(lx, ly)));
}

VisitTest::XY VisitTest::C(Object& obj) {
  auto bounds = obj.getBounds(obj.root());
  return {bounds->x + bounds->width / 2, bounds->y + bounds->height / 2};
}

void VisitTest::openSuitcase() {
  auto& box = *tablo().doctorBox;
  // `openBox` arms the front with its tap.
  runUntil([&] { return tools::utils::TouchUtil::registrationOf(*box.front) != nullptr; }, 10,
           "the suitcase to open");
  tap(*box.front);
  wait(0.55 + 0.4);
}

VisitTest::XY VisitTest::tipOf(Tool& tool) {
  return xy(*tool.parent()->localToGlobal(Point(tool.x() + tool.hitPoint->x * tool.scaleX(),
                                                tool.y() + tool.hitPoint->y * tool.scaleY())));
}

void VisitTest::dragTip(Tool& tool, const XY& target) {
  finger_ = xy(touchPoint(tool));
  down(finger_);
  const XY tip = tipOf(tool);
  const XY start = finger_;
  const XY end{target.x - (tip.x - start.x), target.y - (tip.y - start.y)};
  for (int i = 1; i <= kSteps; ++i) {
    const double t = static_cast<double>(i) / kSteps;
    finger_ = {start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t};
    move(finger_);
  }
}

void VisitTest::jiggle(int n) {
  const XY at = finger_;
  for (int i = 0; i < n; ++i) {
    finger_ = {at.x + (i % 2 == 0 ? 1 : -1), at.y};
    move(finger_);
  }
}

void VisitTest::pull(const XY& grab, Object& axisObj, double dist) {
  const XY o = G(axisObj, 0, 0), x1 = G(axisObj, 1, 0);
  const double dx = x1.x - o.x, dy = x1.y - o.y;
  constexpr int kPullSteps = 6;
  finger_ = grab;
  down(finger_);
  for (int i = 1; i <= kPullSteps; ++i) {
    const double d = dist * i / kPullSteps;
    finger_ = {grab.x + dx * d, grab.y + dy * d};
    move(finger_);
  }
  up(finger_);
}

void VisitTest::countSounds() {
  auto assets = clinic::shell::Game::assets();
  tools::utils::SoundManager::init([this, assets](const std::string& name) {
    ++sounds[name];
    return assets->getSound(name);
  });
}

int VisitTest::popups(Scene& scene) {
  int n = 0;
  for (int i = 0; i < scene.numChildren(); ++i) {
    n += dynamic_cast<clinic::shell::FinalPopup*>(scene.getChildAt(i)) ? 1 : 0;
  }
  return n;
}

}  // namespace testkit
