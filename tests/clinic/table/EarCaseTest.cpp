#include <cmath>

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
#include "clinic/shell/Setup.h"
#include "clinic/table/MushromTable.h"
#include "testkit/PlayKit.h"

namespace {

using clinic::patient::Bandage;
using clinic::patient::EarSick;
using clinic::patient::Mushroom2;
using clinic::scene::ChildScene;
using clinic::scene::Scene;
using clinic::shell::Game;
using clinic::table::MushromTable;
using platform::geom::Point;

class EarCaseTest : public testkit::PlayTest {
 protected:
  MushromTable& enter(const std::string& character = "girl") {
    startToTitle();
    clinic::shell::Setup::setup(character);
    clinic::shell::AssetsOrganizer::setCharacter(character);
    Game::newScene("child",
                   runtime::make<runtime::Array>(std::initializer_list<runtime::Value>{0}));
    runUntil([this] { return scene<ChildScene>() && !game().switching(); }, 5, "the ear case");
    return *Scene::mushroomTable;
  }
  EarSick& ear(bool left) {
    auto& face = *Scene::child->face;
    return dynamic_cast<EarSick&>(left ? *face.ausis_sick_left : *face.ausis_sick_right);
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
    const Point at = touchPoint(*bandage->bandage);
    down(at);
    EXPECT_TRUE(bandage->removed) << "lifting counts as removal";
    up(at);
  }
  // Pulls a grown mushroom radially out of its ear until it comes loose, then lets it go.
  void pullOut(Mushroom2& m) {
    const Point at = touchPoint(*m.mushroom);
    const auto origin = m.localToGlobal(Point(0, 0));
    const double dx = at.x - origin->x, dy = at.y - origin->y;
    const double length = std::hypot(dx, dy);
    const double scale = std::hypot(m.localToGlobal(Point(1, 0))->x - origin->x,
                                    m.localToGlobal(Point(1, 0))->y - origin->y);
    const double gx = m.mushroom->globalToLocal(at)->x;
    down(at);
    const double reach = (gx + 75) * scale;
    for (int step = 1; step <= 10; ++step) {
      const double r = length + (reach - length) * step / 10.0;
      move(Point(origin->x + dx / length * r, origin->y + dy / length * r));
    }
    EXPECT_TRUE(m.removed);
    up(Point(origin->x + dx / length * reach, origin->y + dy / length * reach));
  }
};

TEST_F(EarCaseTest, BandagesOffMushroomsOutThenTheSuitcaseBringsTheCottonCup) {
  MushromTable& table = enter();
  screenshot("earcase_start");
  ASSERT_EQ(table.mushrooms.size(), 6u);
  EXPECT_EQ(table.mushrooms.front()->id, 1);
  EXPECT_EQ(table.mushrooms.back()->id, 6);
  for (bool left : {true, false}) unbandage(ear(left));
  runFor(0.8);
  for (bool left : {true, false}) {
    EXPECT_NEAR(ear(left).mushrooms[2]->scaleX(), 1.45, 1e-9) << "the mushrooms grew";
  }
  screenshot("earcase_mushrooms_grown");
  for (auto& m : std::vector(table.mushrooms)) {
    EXPECT_EQ(table.id, 0);
    pullOut(*m);
  }
  EXPECT_EQ(table.id, 1) << "the sixth mushroom steps the case";
  runFor(2.5);
  screenshot("earcase_state1_suitcase");
  table.doctorBox->onComplete->dispatch();
  runFor(0.5);
  ASSERT_TRUE(table.cotton_cup);
  ASSERT_TRUE(table.stick);
  EXPECT_EQ(table.stick->title, "stic1");
  screenshot("earcase_cotton_cup");
  EXPECT_TRUE(uncaught.empty());
}

TEST_F(EarCaseTest, AMushroomPulledShortSpringsBackAndStaysIn) {
  MushromTable& table = enter();
  unbandage(ear(true));
  runFor(0.8);
  Mushroom2& m = *ear(true).mushrooms[0];
  const Point at = touchPoint(*m.mushroom);
  down(at);
  move(Point(at.x + 1, at.y));
  up(Point(at.x + 1, at.y));
  runFor(0.3);
  EXPECT_FALSE(m.removed);
  EXPECT_NEAR(m.mushroom->x(), 0, 1e-9);
  EXPECT_NEAR(m.stem->x(), 0, 1e-9) << "the stem sprang back with the cap";
  EXPECT_EQ(table.id, 0);
}

TEST_F(EarCaseTest, WaxPadsAndDropsCountAsDesigned) {
  MushromTable& table = enter();
  EarSick& left = ear(true);
  EXPECT_EQ(left.dirtLevel, 70);
  int wipes = 0;
  while (!left.isClear) {
    left.clear();
    ++wipes;
  }
  EXPECT_EQ(wipes, 49);
  EXPECT_EQ(left.dirtLevel, 21);

  auto pad = runtime::make<clinic::items::CottonDrag2>();
  pad->table = runtime::Ref<clinic::table::Table>(&table);
  for (int i = 0; i < 50; ++i) EXPECT_TRUE(pad->addDirt()) << i;
  EXPECT_FALSE(pad->ready);
  EXPECT_FALSE(pad->addDirt()) << "a full pad takes no more";

  left.showSiluet();
  EXPECT_TRUE(left.isSiluetOn);
  for (int drop = 1; drop <= 4; ++drop) {
    EXPECT_TRUE(left.rednessOn) << drop;
    left.healredness();
    runFor(0.2);
  }
  EXPECT_FALSE(left.rednessOn) << "the fourth drop heals";
  left.hideSiluet();
  left.showSiluet();
  EXPECT_FALSE(left.isSiluetOn) << "a healed ear shows no hint";
}

TEST_F(EarCaseTest, ASeatedPipetteGivesFourDropsThenGoesBackToItsBottle) {
  MushromTable& table = enter();
  table.createPippete();
  runFor(0.5);
  auto& pipette = *table.pipette;
  EXPECT_TRUE(pipette.full);
  int healed = 0;
  pipette.makeDrops(runtime::fn([&healed] { ++healed; }));
  pipette.inPlace = true;
  table.stopDragItem(&pipette);
  for (int tap = 0; tap < 5; ++tap) {
    pipette.onTap();
    pipette.onRelease();
    runFor(0.4);
  }
  EXPECT_EQ(healed, 4) << "one fill gives four drops";
  runFor(1.3);
  EXPECT_FALSE(pipette.inPlace);
  EXPECT_TRUE(pipette.full) << "refilled in its bottle";
  screenshot("earcase_pipette_bottle");
}

}  // namespace
