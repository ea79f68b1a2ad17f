#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "TrayScene.h"
#include "clinic/items/CupDrag.h"
#include "clinic/items/NapkinDarg.h"
#include "clinic/items/PipetteDrag.h"
#include "clinic/items/eyedrops/EyedropsDrag.h"
#include "clinic/particles/SmokeParticle.h"
#include "clinic/scene/Particles.h"
#include "clinic/shell/Game.h"
#include "clinic/tray/Cream.h"
#include "clinic/tray/Cup.h"
#include "clinic/tray/Eyedrops.h"
#include "clinic/tray/Inhalator.h"
#include "clinic/tray/Lemon.h"
#include "clinic/tray/Napkin.h"
#include "clinic/tray/PadForMedicine.h"
#include "clinic/tray/Pipette.h"
#include "clinic/tray/Spoon.h"
#include "clinic/tray/Thermometer.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/events/Event.h"
#include "platform/fs/File.h"
#include "runtime/core/Trace.h"
#include "testkit/PlayKit.h"
#include "tools/pool/ObjectPool.h"
#include "tools/utils/SoundManager.h"

namespace {

using clinic::items::DragItem;
using clinic::shell::Game;
using clinic::tray::TableItem;
using clinic::tray::Tablo;
using engine::display::DisplayObject;
using runtime::Ref;
using testkit::TrayScene;

const std::vector<std::string> kAll = {
    "Otoscope", "Stetoskop", "Thermometer", "Zoom",  "Cream", "Eyedrops", "Inhalator",
    "Napkin",   "Pipette",   "Seawater",    "Spoon", "Cup",   "Garlic",   "Lemon"};

class Tray : public testkit::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    startToTitle();
    loadAssets();
    auto assets = Game::assets();
    tools::utils::SoundManager::init([this, assets](const std::string& name) {
      ++sounds[name];
      return missing.count(name) ? nullptr : assets->getSound(name);
    });
  }

  void TearDown() override {
    if (scene_) scene_->dispose();
    // The run's shared sparkle and pooled steam hold textures of this run's engine.
    clinic::scene::Particles::dispose();
    tools::pool::ObjectPool::instance().purge();
    PlayTest::TearDown();
  }

  // The tray's pictures are those a visit loads; the title has loaded the sounds and fonts.
  void loadAssets() {
    const auto dir = platform::fs::File::applicationDirectory();
    const auto& assets = Game::assets();
    assets->enqueue(runtime::Value(dir->resolvePath("assets/textures/1x/common")));
    bool loaded = false;
    assets->loadQueue(runtime::fn([&loaded](double ratio) { loaded = ratio == 1; }));
    runUntil([&loaded] { return loaded; }, 20, "the tray's assets");
  }
  TrayScene& open(const std::vector<std::string>& names = kAll) {
    scene_ = runtime::make<TrayScene>(names);
    game().addChild(scene_.get());
    return *scene_;
  }
  Tablo& tray() { return *scene_->tray; }
  TableItem& item(const std::string& className) {
    for (const auto& it : tray().items) {
      if (it->classInfo().qualifiedName() == className) return *it;
    }
    throw std::runtime_error("no item " + className);
  }
  // Waits out the intro, then scrolls the row so that `it` stands in the middle of the screen.
  void showItem(TableItem& it) {
    runUntil([this] { return tray().active; }, 6, "the end of the intro");
    const double offset = Game::gameSize()->width / 2 - it.defPosition->x;
    tray().setItemsOffet(offset);
    tray().itemsOffetDest = offset;
    tray().speed = 0;
    runFor(0.05);
  }
  // The stage point of a point given in tray units.
  Point onStage(double trayX, double trayY) {
    auto p = tray().localToGlobal(Point(trayX, trayY));
    return Point(p->x, p->y);
  }
  Point inTray(const Point& stagePoint) {
    auto p = tray().globalToLocal(stagePoint);
    return Point(p->x, p->y);
  }
  // Down on `it`, then a pull of 40 tray units upward in two moves: the tool comes out.
  Point pullOut(TableItem& it, int finger = 0) {
    const Point start = inTray(touchPoint(it));
    down(onStage(start.x, start.y), finger);
    move(onStage(start.x, start.y - 10), finger);
    move(onStage(start.x, start.y - 40), finger);
    return Point(start.x, start.y - 40);
  }

  std::set<std::string> missing;
  Ref<TrayScene> scene_;
};

// A pose of an item's moving picture; NaN: not given.
struct Pose {
  double x, y, scale;
};
constexpr double kAny = NAN;

struct Row {
  const char* trayName;
  const char* className;
  const char* itemsClass;
  double width, itemY;
  const char* toolType;  // empty: no tool
  // The tool as a hand-out leaves it ready, offsets and flags set by the item's build or set-up.
  double toolScale, offsetX, offsetY;
  bool toolCentered, toolUsed;
  const char* sound;  // empty: none
  // The moving picture at rest and pressed; after the tool's return first, and 0.3 s later.
  Pose rest, pressed, returned, grown;
};

const Row kRows[] = {
    {"Otoscope",
     "clinic.items.otoscope::Otoscope",
     "diagnostiks",
     150,
     0,
     "Otoscope",
     1,
     0,
     -40,
     true,
     true,
     "picup_cup",
     {0, 0, 1},
     {0, -40, 1.4},
     {kAny, 100, 0.1},
     {kAny, 0, 1}},
    {"Stetoskop",
     "clinic.items.stethoscope::Stethoscope",
     "diagnostiks",
     290,
     40,
     "Stetoskop",
     0.7,
     0,
     0,
     true,
     false,
     "",
     {0, 0, 1},
     {0, -40, 1.4},
     {kAny, 0, 0.1},
     {kAny, 0, 1}},
    {"Thermometer",
     "clinic.items.thermometer::Thermometer",
     "diagnostiks",
     70,
     20,
     "Thermometer",
     0.7,
     -40,
     -10,
     false,
     false,
     "",
     {0, 60, 1},
     {0, 20, 1.4},
     {kAny, 60, 0.1},
     {kAny, 60, 1}},
    {"Zoom",
     "clinic.items.zoom::Zoom",
     "diagnostiks",
     100,
     50,
     "Zoom",
     1,
     -40,
     -40,
     true,
     true,
     "",
     {0, 0, 1},
     {0, -40, 1.4},
     {kAny, 0, 0.1},
     {kAny, 0, 1}},
    // Cream and napkin show their picture only while pressed; a return leaves it hidden.
    {"Cream",
     "clinic.items.cream::Cream",
     "medicne",
     120,
     50,
     "Cream",
     1,
     10,
     -30,
     false,
     false,
     "powderPut",
     {50, -30, 1},
     {50, -30, 1},
     {kAny, kAny, kAny},
     {kAny, kAny, kAny}},
    {"Eyedrops",
     "clinic.items.eyedrops::Eyedrops",
     "medicne",
     50,
     60,
     "Eyedrops",
     0.7,
     -70,
     20,
     true,
     false,
     "powderPut",
     {0, 0, 1},
     {0, -40, 1.4},
     {kAny, 10, 0.1},
     {kAny, 0, 1}},
    {"Inhalator",
     "clinic.items.inhalator::Inhalator",
     "medicne",
     310,
     30,
     "Inhalator",
     0.7,
     0,
     -60,
     true,
     false,
     "picup_stetoskope",
     {4, -130, 1},
     {-5, -200, 1.4},
     {kAny, 300, 1},
     {kAny, -130, 1}},
    {"Napkin",
     "clinic.items.napkin::Napkin",
     "medicne",
     180,
     40,
     "Napkin",
     0.84,
     0,
     -30,
     false,
     false,
     "paimti servetele mix2",
     {40, 5, 1},
     {40, 5, 0.84},
     {kAny, kAny, kAny},
     {kAny, kAny, kAny}},
    {"Pipette",
     "clinic.items.pipette::Pipette",
     "medicne",
     75,
     50,
     "Pipette",
     0.7,
     -70,
     70,
     true,
     false,
     "",
     {3, -85, 1},
     {3, -160, 1.4},
     {3, -140, 0.1},
     {3, -85, 1}},
    {"Seawater",
     "clinic.items.seawater::Seawater",
     "medicne",
     70,
     20,
     "Seawater",
     0.7,
     0,
     -120,
     false,
     false,
     "",
     {0, 60, 1},
     {0, 20, 1.4},
     {kAny, 60, 0.1},
     {kAny, 60, 1}},
    {"Spoon",
     "clinic.items.spoon::Spoon",
     "medicne",
     130,
     40,
     "Spoon",
     0.7,
     -90,
     50,
     true,
     false,
     "",
     {-20, 80, 1},
     {-20, 20, 1.4},
     {kAny, kAny, 0.1},
     {kAny, 80, 1}},
    {"Cup",
     "clinic.items.cup::Cup",
     "prophylactic",
     100,
     50,
     "Cup",
     0.7,
     -40,
     -70,
     false,
     false,
     "picup_cup",
     {0, 0, 1},
     {0, -40, 1.4},
     {kAny, 20, 0.1},
     {0, 0, 1}},
    {"Garlic",
     "clinic.items.garlic::Garlic",
     "prophylactic",
     50,
     0,
     "",
     0,
     0,
     0,
     false,
     false,
     "",
     {},
     {},
     {},
     {}},
    {"Lemon",
     "clinic.items.lemon::Lemon",
     "prophylactic",
     170,
     40,
     "Lemon",
     0.7,
     0,
     -30,
     true,
     false,
     "powderPut",
     {50, 45, 1},
     {50, 15, 1.4},
     {kAny, 45, 0.1},
     {kAny, 45, 1}},
};

void expectPose(const DisplayObject& picture, const Pose& pose, const char* what) {
  SCOPED_TRACE(what);
  if (!std::isnan(pose.x)) {
    EXPECT_NEAR(picture.x(), pose.x, 1e-9);
  }
  if (!std::isnan(pose.y)) {
    EXPECT_NEAR(picture.y(), pose.y, 1e-9);
  }
  if (!std::isnan(pose.scale)) {
    EXPECT_NEAR(picture.scaleX(), pose.scale, 1e-9);
    EXPECT_NEAR(picture.scaleY(), pose.scale, 1e-9);
  }
}

template <class T>
T& as(TableItem& it) {
  return dynamic_cast<T&>(it);
}

// The picture a press moves and a hand-out hides.
DisplayObject* movingPicture(TableItem& it) {
  if (auto* i = dynamic_cast<clinic::tray::Cream*>(&it)) return i->napkin.get();
  if (auto* i = dynamic_cast<clinic::tray::Napkin*>(&it)) return i->napkin.get();
  if (auto* i = dynamic_cast<clinic::tray::Inhalator*>(&it)) return i->inhtbl.get();
  if (auto* i = dynamic_cast<clinic::tray::Pipette*>(&it)) return i->pipete.get();
  if (auto* i = dynamic_cast<clinic::tray::Spoon*>(&it)) return i->spoon.get();
  if (auto* i = dynamic_cast<clinic::tray::Lemon*>(&it)) return i->lemon.get();
  return it.startSprite.get();
}

std::vector<DisplayObject*> children(const TableItem& it) {
  std::vector<DisplayObject*> list;
  for (int i = 0; i < it.numChildren(); ++i) list.push_back(it.getChildAt(i));
  return list;
}

TEST_F(Tray, EveryItemIsBuiltAsItsRowSaysAndAPressReturnsItsPictureToRest) {
  open();
  ASSERT_EQ(tray().items.size(), 14u);
  for (size_t i = 0; i < 14; ++i) {
    const Row& row = kRows[i];
    SCOPED_TRACE(row.trayName);
    TableItem& it = *tray().items[i];
    EXPECT_EQ(it.classInfo().qualifiedName(), row.className);
    EXPECT_EQ(it.items_class, row.itemsClass);
    EXPECT_DOUBLE_EQ(it.tableWidht(), row.width);
    EXPECT_DOUBLE_EQ(it.scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(it.y(), row.itemY);
    EXPECT_DOUBLE_EQ(it.defPosition->y, row.itemY);
    if (!*row.toolType) {
      EXPECT_FALSE(it.dragItem);
      EXPECT_EQ(it.numChildren(), 0);
      continue;
    }
    DragItem& tool = *it.dragItem;
    EXPECT_EQ(tool.type, row.toolType);
    EXPECT_DOUBLE_EQ(tool.scaleX(), row.toolScale);
    EXPECT_EQ(tool.used, row.toolUsed);
    EXPECT_EQ(tool.tableItem, &it);
    EXPECT_FALSE(tool.parent());

    DisplayObject& picture = *movingPicture(it);
    expectPose(picture, row.rest, "at rest");
    const double x = picture.x(), y = picture.y(), s = picture.scaleX();
    sounds.clear();
    it.touchBegin();
    runFor(0.15);
    EXPECT_GT(
        std::abs(picture.scaleX() - row.pressed.scale) + std::abs(picture.y() - row.pressed.y),
        1e-3)
        << "still moving at 0.15 s";
    runFor(0.1);
    EXPECT_TRUE(picture.visible() && picture.alpha() > 0) << "pressed";
    expectPose(picture, row.pressed, "pressed");
    it.touchEnd();
    runFor(0.25);
    EXPECT_EQ(sounds[row.sound], *row.sound ? 1 : 0);
    const bool showsOnlyWhilePressed =
        dynamic_cast<clinic::tray::Cream*>(&it) || dynamic_cast<clinic::tray::Napkin*>(&it);
    if (showsOnlyWhilePressed) {
      EXPECT_DOUBLE_EQ(picture.alpha(), 0);
    } else {
      // The inhaler's mask comes back to x -5, not to where it was first put.
      EXPECT_DOUBLE_EQ(picture.x(), dynamic_cast<clinic::tray::Inhalator*>(&it) ? -5 : x);
      EXPECT_NEAR(picture.y(), y, 1e-9);
      EXPECT_NEAR(picture.scaleX(), s, 1e-9);
    }
    EXPECT_EQ(tool.used, row.toolUsed);

    // A hand-out readies the tool and hides the picture; the return grows it back.
    it.setupDragItem();
    EXPECT_DOUBLE_EQ(tool.dragOfset->x, row.offsetX);
    EXPECT_DOUBLE_EQ(tool.dragOfset->y, row.offsetY);
    EXPECT_EQ(tool.centerOnTouch, row.toolCentered);
    it.startDragState();
    EXPECT_FALSE(picture.visible());
    it.stopDragState();
    EXPECT_EQ(picture.visible(), !showsOnlyWhilePressed);
    expectPose(picture, row.returned, "returned");
    runFor(0.25);
    if (!std::isnan(row.grown.scale)) {
      EXPECT_GT(std::abs(picture.scaleX() - row.grown.scale) + std::abs(picture.y() - row.grown.y),
                1e-3)
          << "still growing at 0.25 s";
    }
    runFor(0.1);
    expectPose(picture, row.grown, "grown back");
    EXPECT_DOUBLE_EQ(it.scaleX(), 0.5);
  }
  // An item of the base class alone: pressed, it rises to 0.7 at y -20; let go, it rests at 0.5.
  auto plain = runtime::make<TableItem>();
  plain->touchBegin();
  runFor(0.15);
  EXPECT_GT(std::abs(plain->scaleX() - 0.7), 1e-3) << "still moving at 0.15 s";
  runFor(0.1);
  expectPose(*plain, {0, -20, 0.7}, "pressed");
  plain->touchEnd();
  runFor(0.25);
  expectPose(*plain, {0, 0, 0.5}, "let go");
  // Drawing order of a few items: the shadow first, the steam above the cup.
  auto& cup = as<clinic::tray::Cup>(item("clinic.items.cup::Cup"));
  EXPECT_EQ(cup.tablo.get(), &tray()) << "the cup keeps the tray it was made for";
  EXPECT_EQ(children(cup),
            (std::vector<DisplayObject*>{cup.shadow.get(), cup.startSprite.get(), cup.prt.get()}));
  auto& spoon = as<clinic::tray::Spoon>(item("clinic.items.spoon::Spoon"));
  EXPECT_EQ(children(spoon), (std::vector<DisplayObject*>{
                                 spoon.shadow.get(), spoon.startSprite.get(), spoon.spoon.get()}));
  auto& otoscope = item("clinic.items.otoscope::Otoscope");
  EXPECT_EQ(children(otoscope),
            (std::vector<DisplayObject*>{otoscope.startSprite.get(), otoscope.shadow.get()}));
  EXPECT_DOUBLE_EQ(otoscope.shadow->x(), -otoscope.startSprite->pivotX());
  auto& thermometer = as<clinic::tray::Thermometer>(item("clinic.items.thermometer::Thermometer"));
  EXPECT_EQ(thermometer.startSprite->getChildAt(1), thermometer.txt.get());
}

TEST_F(Tray, AllFourteenLieOnTwoPadsAndSlideInFromTheLeft) {
  open();
  Tablo& t = tray();
  // Diagnostics 150 + 290 + 70 + 100 plus four gaps, closed with 70; medicine 935 plus seven
  // gaps, closed with 120.
  EXPECT_DOUBLE_EQ(t.diagnosticsPad->pad_width, 720);
  EXPECT_DOUBLE_EQ(t.medicinePad->pad_width, 1125);
  EXPECT_DOUBLE_EQ(t.diagnosticsPad->defPosition->x, -20);
  EXPECT_DOUBLE_EQ(t.medicinePad->defPosition->x, 345);
  EXPECT_DOUBLE_EQ(t.medicinePad->defPosition->y, 50);
  EXPECT_TRUE(testkit::shows(t.panel.get(), "table"));
  EXPECT_DOUBLE_EQ(t.panel->width(), 700);
  EXPECT_DOUBLE_EQ(t.panel->y(), 10);
  EXPECT_DOUBLE_EQ(t.panel->scaleY(), 1.2);
  struct PadRow {
    clinic::tray::Pad& pad;
    double y;
    const char* parts[3];
  };
  const PadRow pads[] = {
      {*t.diagnosticsPad, 0, {"pads/padeklas_1", "pads/padeklas_2", "pads/padeklas_3"}},
      {*t.medicinePad, 3, {"pads/padeklas2_1", "pads/padeklas2_2", "pads/padeklas2_3"}},
  };
  for (const PadRow& p : pads) {
    EXPECT_DOUBLE_EQ(p.pad.y(), p.y);
    EXPECT_DOUBLE_EQ(p.pad.scaleX(), 0.5);
    EXPECT_DOUBLE_EQ(p.pad.scaleY(), 0.5);
    EXPECT_TRUE(testkit::shows(p.pad.part1.get(), p.parts[0]));
    EXPECT_TRUE(testkit::shows(p.pad.part2.get(), p.parts[1]));
    EXPECT_TRUE(testkit::shows(p.pad.part3.get(), p.parts[2]));
  }
  const double expectedX[] = {37.5, 157.5,  257.5, 310, 405,   457.5, 557.5,
                              690,  763.75, 810,   870, 967.5, 1015,  1080};
  for (size_t i = 0; i < 14; ++i) {
    EXPECT_DOUBLE_EQ(t.items[i]->defPosition->x, expectedX[i]) << kAll[i];
  }
  EXPECT_DOUBLE_EQ(t.maxOfset, 50);
  EXPECT_DOUBLE_EQ(t.minOfset, 384 - 1132.5 - 50);
  EXPECT_TRUE(t.allowMoving);
  EXPECT_EQ(t.getChildIndex(t.panel.get()), 0);
  EXPECT_EQ(t.getChildIndex(t.diagnosticsPad.get()), 1);
  EXPECT_EQ(t.getChildIndex(t.medicinePad.get()), 2);
  EXPECT_EQ(t.getChildIndex(t.items[0].get()), 3);

  // The intro: 0.5 s of waiting, then 1 + 0.2 × 14 s of slide to the left bound.
  EXPECT_DOUBLE_EQ(t.itemsOffet(), -1132.5);
  EXPECT_DOUBLE_EQ(t.items[0]->x(), -1132.5 + 37.5);
  runFor(0.45);
  EXPECT_DOUBLE_EQ(t.itemsOffet(), -1132.5);
  runFor(3.75);
  EXPECT_FALSE(t.active);
  EXPECT_LT(t.itemsOffet(), 50);
  runFor(0.15);
  EXPECT_TRUE(t.active);
  EXPECT_DOUBLE_EQ(t.itemsOffet(), 50);
  EXPECT_DOUBLE_EQ(t.items[13]->x(), 50 + 1080);
  screenshot("tray");
  // The glide, frame by frame: the push adds to the destination and decays by 0.9 a frame, the
  // row closes a tenth of its gap, and snaps within 0.5.
  t.setItemsOffet(0);
  t.itemsOffetDest = 0;
  t.speed = 10;
  runFor(1.0 / 60);
  EXPECT_NEAR(t.itemsOffetDest, 10, 1e-9);
  EXPECT_NEAR(t.speed, 9, 1e-9);
  EXPECT_NEAR(t.itemsOffet(), 1, 1e-9);
  runFor(1.0 / 60);
  EXPECT_NEAR(t.itemsOffetDest, 19, 1e-9);
  EXPECT_NEAR(t.itemsOffet(), 2.8, 1e-9);
  t.speed = 0;
  t.itemsOffetDest = t.itemsOffet() + 0.5;
  runFor(1.0 / 60);
  EXPECT_DOUBLE_EQ(t.itemsOffet(), t.itemsOffetDest);
  // The medicine pad's left end with the inhaler's mask lifted by a press.
  t.setItemsOffet(100 - t.medicinePad->defPosition->x);
  t.itemsOffetDest = t.itemsOffet();
  item("clinic.items.inhalator::Inhalator").touchBegin();
  runFor(0.3);
  screenshot("tray-medicine");
}

TEST_F(Tray, AFittingRowIsCentredAndNeverGlides) {
  open({"Thermometer", "Cream"});
  Tablo& t = tray();
  // The lone thermometer (70 + 10) is shifted right by (170 - 80) / 2 and the pad closed at 240.
  EXPECT_DOUBLE_EQ(t.items[0]->defPosition->x, 17.5 + 45);
  EXPECT_DOUBLE_EQ(t.diagnosticsPad->pad_width, 240);
  EXPECT_DOUBLE_EQ(t.items[1]->defPosition->x, 135);
  EXPECT_FALSE(t.allowMoving);
  runUntil([&] { return t.active; }, 3, "the end of the intro");
  EXPECT_DOUBLE_EQ(t.itemsOffet(), (384 - 175) / 2.0);
  const Point p = inTray(touchPoint(*t.items[1]));
  down(onStage(p.x, p.y));
  for (int i = 1; i <= 5; ++i) move(onStage(p.x - 20 * i, p.y));
  up(onStage(p.x - 100, p.y));
  EXPECT_LT(t.speed, 0);
  runFor(1);
  EXPECT_DOUBLE_EQ(t.itemsOffet(), (384 - 175) / 2.0);
}

TEST_F(Tray, ASmallMoveIsAPressASidewaysMoveScrollsAndAPullHandsTheToolOut) {
  open();
  TableItem& cup = item("clinic.items.cup::Cup");
  showItem(cup);
  Tablo& t = tray();
  const double offset = t.itemsOffet();

  // 4 right and 19 up: a press only.
  const Point p = inTray(touchPoint(cup));
  sounds.clear();
  down(onStage(p.x, p.y));
  EXPECT_EQ(t.tableItem.get(), &cup);
  move(onStage(p.x + 4, p.y - 19));
  up(onStage(p.x + 4, p.y - 19));
  EXPECT_EQ(sounds["picup_cup"], 1);
  EXPECT_TRUE(scene_->pickups.empty());
  EXPECT_FALSE(t.tableItem);
  runFor(0.3);
  EXPECT_DOUBLE_EQ(t.itemsOffet(), offset);
  EXPECT_DOUBLE_EQ(cup.startSprite->y(), 0);

  // Sideways: the row follows with a glide and settles inside its bounds.
  TableItem& inhaler = item("clinic.items.inhalator::Inhalator");
  showItem(inhaler);
  const Point q = inTray(touchPoint(inhaler));
  down(onStage(q.x, q.y));
  for (int i = 1; i <= 6; ++i) move(onStage(q.x - 12 * i, q.y));
  up(onStage(q.x - 72, q.y));
  EXPECT_TRUE(scene_->pickups.empty());
  EXPECT_LT(t.speed, 0);
  const double atRelease = t.itemsOffet();
  runFor(0.5);
  EXPECT_LT(t.itemsOffet(), atRelease) << "the glide goes on after the release";
  // A long push passes the bound and glides back to it.
  down(onStage(q.x, q.y));
  for (int i = 1; i <= 6; ++i) move(onStage(q.x - 60 * i, q.y));
  up(onStage(q.x - 360, q.y));
  runFor(5);
  EXPECT_NEAR(t.itemsOffet(), t.minOfset, 1e-6);
  EXPECT_NEAR(t.itemsOffetDest, t.minOfset, 1e-6);

  // A pull upward hands the cup's tool out; moves drive it; the drop fades it.
  showItem(cup);
  const Point grab = pullOut(cup);
  ASSERT_EQ(scene_->pickups.size(), 1u);
  Ref<DragItem> tool = scene_->pickups[0];
  EXPECT_EQ(tool, cup.dragItem);
  EXPECT_GT(t.getChildIndex(tool.get()), t.getChildIndex(t.items.back().get()));
  EXPECT_FALSE(cup.startSprite->visible());
  ASSERT_TRUE(tool->defaultPosition());
  EXPECT_DOUBLE_EQ(tool->defaultPosition()->x, cup.x());
  EXPECT_DOUBLE_EQ(tool->defaultPosition()->y, cup.y());
  const size_t moves = scene_->moves.size();
  const double x = tool->x(), y = tool->y();
  move(onStage(grab.x - 30, grab.y - 50));
  EXPECT_EQ(scene_->moves.size(), moves + 1);
  EXPECT_NEAR(tool->x(), x - 30, 1e-3);
  EXPECT_NEAR(tool->y(), y - 50, 1e-3);
  screenshot("tray-handout");
  const Point dropAt = onStage(grab.x - 30, grab.y - 50);
  up(dropAt);
  ASSERT_EQ(scene_->drops.size(), 1u);
  EXPECT_EQ(scene_->drops[0], tool);
  runFor(0.2);
  EXPECT_DOUBLE_EQ(tool->alpha(), 0);
  runFor(0.05);
  // The faded tool has left the tray and takes no touch meant for what lies below.
  EXPECT_FALSE(tool->parent());
  EXPECT_FALSE(hittable(*tool, dropAt));
  runFor(0.3);
  EXPECT_TRUE(cup.startSprite->visible());
  EXPECT_DOUBLE_EQ(cup.startSprite->scaleX(), 1);

  // The same tool comes out again at the next pull.
  pullOut(cup);
  ASSERT_EQ(scene_->pickups.size(), 2u);
  EXPECT_EQ(scene_->pickups[1], tool);
  EXPECT_DOUBLE_EQ(tool->alpha(), 1);
  up(onStage(grab.x, grab.y));
}

TEST_F(Tray, EveryToolComesOutFollowsTheFingerAndIsDroppedAndTheEyeDropsDrip) {
  open();
  for (const Ref<TableItem>& it : tray().items) {
    if (!it->dragItem) continue;
    SCOPED_TRACE(it->classInfo().qualifiedName());
    showItem(*it);
    const size_t before = scene_->pickups.size();
    const Point at = pullOut(*it);
    ASSERT_EQ(scene_->pickups.size(), before + 1);
    for (int i = 1; i <= 4; ++i) move(onStage(at.x - 15 * i, at.y - 10 * i));
    up(onStage(at.x - 60, at.y - 40));
    EXPECT_EQ(scene_->drops.back(), it->dragItem);
    runFor(0.35);
    EXPECT_FALSE(it->dragItem->parent());
  }
  EXPECT_EQ(scene_->pickups.size(), 13u);
  EXPECT_EQ(scene_->drops.size(), 13u);

  // The eye drops take the grab point: their tip stands 110 left and 40 below the finger.
  auto& eyedrops = item("clinic.items.eyedrops::Eyedrops");
  showItem(eyedrops);
  const Point at = pullOut(eyedrops);
  auto& bottle = dynamic_cast<clinic::items::eyedrops::EyedropsDrag&>(*eyedrops.dragItem);
  const auto finger = bottle.globalToLocal(onStage(at.x, at.y));
  EXPECT_NEAR(bottle.hitPoint->x, finger->x - 110, 1e-6);
  EXPECT_NEAR(bottle.hitPoint->y, finger->y + 40, 1e-6);
  // One drop every 0.3 s while in use.
  sounds.clear();
  bottle.startUsig();
  bottle.startUsig();
  runFor(1.45);
  EXPECT_EQ(sounds["waterDrop"], 5);
  bottle.stopUsig();
  runFor(0.6);
  EXPECT_EQ(sounds["waterDrop"], 5);
  EXPECT_DOUBLE_EQ(bottle.drops->drop->alpha(), 0);
  up(onStage(at.x, at.y));
}

// The pictures each item stands in the tray with (its table of pictures), where each stands and
// how its main picture is pivoted.
TEST_F(Tray, EachItemShowsItsPicturesWhereItsTableSays) {
  open();
  using Of = std::function<DisplayObject*(TableItem&)>;
  struct Picture {
    const char* what;
    Of of;
    const char* texture;
    double x, y;
    double pivotX = kAny, pivotY = kAny;  // fractions of the picture's size
  };
  // `startSprite`: its place and its pivots as fractions of its size.
  struct Placed {
    double x, y, pivotX, pivotY;
  };
  struct ItemLook {
    const char* className;
    Placed sprite;
    std::vector<Picture> pictures;
  };
  const Of shadow = [](TableItem& it) -> DisplayObject* { return it.shadow.get(); };
  auto inSprite = [](int i) -> Of {
    return [i](TableItem& it) { return it.startSprite->getChildAt(i); };
  };
  auto onItem = [](int i) -> Of { return [i](TableItem& it) { return it.getChildAt(i); }; };
  auto moving = [](TableItem& it) { return movingPicture(it); };
  const ItemLook looks[] = {
      {"clinic.items.otoscope::Otoscope",
       {0, 0, 0.5, 0.5},
       {{"otoscope", inSprite(0), "otoscope/otoscope_table", 0, 0},
        {"shadow", shadow, "otoscope/shadow", kAny, kAny}}},
      {"clinic.items.stethoscope::Stethoscope",
       {0, 0, 0.5, 0.5},
       {{"stethoscope", inSprite(0), "stetoskop/stetoskop_2", 0, 0}}},
      {"clinic.items.thermometer::Thermometer",
       {0, 60, kAny, kAny},
       {{"shadow", shadow, "thermometer/shadow", -30, 63},
        {"thermometer", inSprite(0), "thermometer/thermometer", 0, 0}}},
      {"clinic.items.zoom::Zoom",
       {0, 0, 0.46, 0.95},
       {{"shadow", shadow, "zoom/shadow", -46, -8},
        {"lens", inSprite(0), "zoom/lensToolbar", 0, 0}}},
      {"clinic.items.cream::Cream",
       {0, 0, 0.5, 0.5},
       {{"tube", inSprite(0), "cream/cream_tube", 0, 0},
        {"cream", moving, "cream/cream", 50, -30, 0.5, 0.5}}},
      {"clinic.items.eyedrops::Eyedrops",
       {0, 0, 0.5, 0.95},
       {{"shadow", shadow, "eyedrops/shadow", -67, -18},
        {"bottle", inSprite(0), "eyedrops/eyedrops", 0, 0}}},
      {"clinic.items.inhalator::Inhalator",
       {0, 80, 0.5, 0.5},
       {{"inhaler", inSprite(0), "inhalator/inhalator", 0, 0},
        {"mask", moving, "inhalator/inhalator_tbl", 4, -130}}},
      {"clinic.items.napkin::Napkin",
       {0, 0, 0.5, 0.5},
       {{"box", inSprite(0), "napkin/napkin_box", 0, 0},
        {"napkin", moving, "napkin/napkin", 40, 5, 0.7, 0.7}}},
      {"clinic.items.pipette::Pipette",
       {0, 0, 0.5, 0.5},
       {{"bottle's back", onItem(0), "pipette/bottle_back", -27, -80},
        {"pipette", moving, "pipette/pipette", 3, -85, 0.5, 0.5},
        {"bottle", inSprite(0), "pipette/pipitte_bottle", 0, 0}}},
      {"clinic.items.seawater::Seawater",
       {0, 60, kAny, 0.9},
       {{"shadow", shadow, "seawater/shadow", -60, 75},
        {"cap", inSprite(0), "seawater/seawater_top", 0, 23},
        {"bottle", inSprite(1), "seawater/seawater_bottle", 0, 103}}},
      {"clinic.items.spoon::Spoon",
       {0, 0, 0.5, 0.6},
       {{"shadow", shadow, "drugs/shadow", -80, 32},
        {"bottle", inSprite(0), "drugs/bottle", 0, 0},
        {"spoon", moving, nullptr, -20, 80}}},
      {"clinic.items.cup::Cup",
       {0, 0, 0.5, 0.8},
       {{"shadow", shadow, "cup/shadow", -30, -18},
        {"back", inSprite(0), "cup/back", -1, -18},
        {"tea", inSprite(1), "cup/tea", 14, 10},
        {"cup", inSprite(2), "cup/cup", 0, 0}}},
      {"clinic.items.lemon::Lemon",
       {-30, 0, 0.5, 0.5},
       {{"lemon", inSprite(0), "lemon/lemon", 0, 0},
        {"half lemon", moving, "lemon/half_lemon", 50, 45, 0.5, 0.9}}},
  };
  for (const ItemLook& look : looks) {
    SCOPED_TRACE(look.className);
    TableItem& it = item(look.className);
    auto& sprite = *it.startSprite;
    EXPECT_DOUBLE_EQ(sprite.x(), look.sprite.x);
    EXPECT_DOUBLE_EQ(sprite.y(), look.sprite.y);
    if (!std::isnan(look.sprite.pivotX)) {
      EXPECT_NEAR(sprite.pivotX(), look.sprite.pivotX * sprite.width(), 1e-6);
    }
    if (!std::isnan(look.sprite.pivotY)) {
      EXPECT_NEAR(sprite.pivotY(), look.sprite.pivotY * sprite.height(), 1e-6);
    }
    for (const Picture& p : look.pictures) {
      SCOPED_TRACE(p.what);
      DisplayObject* picture = p.of(it);
      ASSERT_TRUE(picture);
      if (p.texture) {
        EXPECT_TRUE(testkit::shows(picture, p.texture));
      }
      expectPose(*picture, {p.x, p.y, kAny}, "placed");
      if (!std::isnan(p.pivotX)) {
        EXPECT_NEAR(picture->pivotX(), p.pivotX * picture->width() / picture->scaleX(), 1e-6);
        EXPECT_NEAR(picture->pivotY(), p.pivotY * picture->height() / picture->scaleY(), 1e-6);
      }
    }
  }
  // The otoscope's shadow sits under the pivot of its picture; the seawater's pivot is a fixed 35.
  TableItem& otoscope = item("clinic.items.otoscope::Otoscope");
  EXPECT_DOUBLE_EQ(otoscope.shadow->y(), otoscope.startSprite->pivotY() - 14);
  EXPECT_DOUBLE_EQ(item("clinic.items.seawater::Seawater").startSprite->pivotX(), 35);
  auto& spoon = as<clinic::tray::Spoon>(item("clinic.items.spoon::Spoon"));
  EXPECT_DOUBLE_EQ(spoon.spoon->pivotX(), 50);
  EXPECT_DOUBLE_EQ(spoon.spoon->pivotY(), 140);
  EXPECT_TRUE(testkit::shows(spoon.spoon->getChildAt(0), "drugs/spoon"));
  auto& syrup = *spoon.spoon->getChildAt(1);
  EXPECT_TRUE(testkit::shows(&syrup, "drugs/liquid/spoon_lic0001"));
  expectPose(syrup, {3, 88, 1.3}, "the syrup");
  auto& cup = as<clinic::tray::Cup>(item("clinic.items.cup::Cup"));
  EXPECT_DOUBLE_EQ(cup.prt->y(), -110);
  EXPECT_DOUBLE_EQ(cup.prt->interval(), 0.7) << "one steam puff every 0.7 s";
  auto& txt = *as<clinic::tray::Thermometer>(item("clinic.items.thermometer::Thermometer")).txt;
  EXPECT_EQ(txt.text(), "00.0 'C");
  expectPose(txt, {7, 113, 0.6}, "the reading");
  EXPECT_NEAR(txt.rotation(), -std::numbers::pi / 2, 1e-9);
  EXPECT_DOUBLE_EQ(txt.alpha(), 0.8);
}

// The tray's own tools: the pictures in each one's graphic, in drawing order, and how the graphic
// itself stands; the eye drops tilt out of the finger and the half lemon lifts into place.
TEST_F(Tray, EachTrayToolShowsItsPicturesAndTheEyeDropsAndLemonMoveAsTheirPartSays) {
  open();
  struct Picture {
    const char* texture;
    double x, y, scaleX, scaleY;
  };
  struct ToolPictures {
    const char* className;
    double spriteX, spriteY, spriteScale;
    std::vector<Picture> pictures;
  };
  const ToolPictures tools[] = {
      {"clinic.items.otoscope::Otoscope", 0, 0, 0.7, {{"otoscope/otoscope_drag", 0, 0, 1, 1}}},
      {"clinic.items.stethoscope::Stethoscope",
       0,
       0,
       1,
       {{"stetoskop/stetoskop_head", 0, 0, 1, 1}, {"stetoskop/stetoskop_tube", 47, 140, 1, kAny}}},
      {"clinic.items.zoom::Zoom", 0, 0, 0.7, {{"zoom/lens", 0, 0, 1, 1}}},
      {"clinic.items.eyedrops::Eyedrops", 0, 0, 1, {{"eyedrops/eyedrops", 0, 0, 1, 1}}},
      {"clinic.items.inhalator::Inhalator",
       0,
       80,
       1,
       {{"inhalator/inha_tube", -4, 70, 0.45, 1}, {"inhalator/inhalator_mask", kAny, -120, 1, 1}}},
      {"clinic.items.lemon::Lemon", 0, 0, 1, {{"lemon/half_lemon", 0, 0, 1, 1}}},
  };
  for (const ToolPictures& row : tools) {
    SCOPED_TRACE(row.className);
    DragItem& tool = *item(row.className).dragItem;
    auto& sprite = *tool.dragSprite;
    EXPECT_DOUBLE_EQ(sprite.x(), row.spriteX);
    EXPECT_DOUBLE_EQ(sprite.y(), row.spriteY);
    EXPECT_DOUBLE_EQ(sprite.scaleX(), row.spriteScale);
    EXPECT_DOUBLE_EQ(sprite.scaleY(), row.spriteScale);
    ASSERT_EQ(sprite.numChildren(), static_cast<int>(row.pictures.size()));
    for (size_t i = 0; i < row.pictures.size(); ++i) {
      const Picture& want = row.pictures[i];
      SCOPED_TRACE(want.texture);
      auto* picture = sprite.getChildAt(static_cast<int>(i));
      EXPECT_TRUE(testkit::shows(picture, want.texture));
      expectPose(*picture, {want.x, want.y, kAny}, "placed");
      EXPECT_DOUBLE_EQ(picture->scaleX(), want.scaleX);
      if (!std::isnan(want.scaleY)) {
        EXPECT_DOUBLE_EQ(picture->scaleY(), want.scaleY);
      }
    }
  }
  auto& stethoscope = *item("clinic.items.stethoscope::Stethoscope").dragItem->dragSprite;
  EXPECT_DOUBLE_EQ(stethoscope.getChildAt(1)->height(), 900);
  auto& mask = *item("clinic.items.inhalator::Inhalator").dragItem->dragSprite->getChildAt(1);
  EXPECT_DOUBLE_EQ(mask.x(), -mask.width() / 2);
  // The otoscope's light lies under its graphic, added first to the tool itself.
  DragItem& otoscope = *item("clinic.items.otoscope::Otoscope").dragItem;
  ASSERT_EQ(otoscope.numChildren(), 2);
  auto& light = *otoscope.getChildAt(0);
  EXPECT_TRUE(testkit::shows(&light, "otoscope/light"));
  expectPose(light, {-26, -95, 0.85}, "the light");
  EXPECT_EQ(light.blendMode(), "add");
  EXPECT_DOUBLE_EQ(light.alpha(), 0.3);

  auto& bottle = dynamic_cast<clinic::items::eyedrops::EyedropsDrag&>(
      *item("clinic.items.eyedrops::Eyedrops").dragItem);
  bottle.startDrag(Point(10, 20));
  EXPECT_DOUBLE_EQ(bottle.drops->x(), -100);
  EXPECT_DOUBLE_EQ(bottle.drops->y(), 35);
  runFor(0.3);
  EXPECT_LT(bottle.dragSprite->scaleX(), 1.2 - 1e-3) << "tilting for 0.4 s";
  runFor(0.15);
  expectPose(*bottle.dragSprite, {40, -30, 1.2}, "held");
  EXPECT_NEAR(bottle.dragSprite->rotation(), -2, 1e-9);
  EXPECT_FALSE(bottle.touchable());
  auto& drop = *bottle.drops->drop;
  EXPECT_TRUE(testkit::shows(&drop, "drop"));
  bottle.startUsig();
  EXPECT_DOUBLE_EQ(drop.scaleX(), 0.1);
  runFor(0.05);
  EXPECT_GT(drop.scaleX(), 0.1);
  EXPECT_LT(drop.scaleX(), 0.5) << "swelling for 0.1 s";
  runFor(0.05);
  EXPECT_NEAR(drop.scaleX(), 0.5, 1e-9);
  EXPECT_NEAR(drop.y(), 0, 1e-9);
  runFor(0.15);
  EXPECT_GT(drop.y(), 20) << "falling 30 in 0.2 s";
  EXPECT_LT(drop.y(), 30);
  runFor(0.07);
  EXPECT_NEAR(drop.y(), 0, 1e-9) << "the next drop from 0.3 s";
  bottle.stopUsig();
  bottle.stopDrag();

  DragItem& lemon = *item("clinic.items.lemon::Lemon").dragItem;
  lemon.startDrag(Point(0, 0));
  EXPECT_DOUBLE_EQ(lemon.dragSprite->y(), 30);
  runFor(0.25);
  EXPECT_GT(lemon.dragSprite->y(), 0);
  runFor(0.1);
  EXPECT_DOUBLE_EQ(lemon.dragSprite->y(), 0);
}

TEST_F(Tray, TheCaseToolsWorkOutOfTheTrayWithoutTheirTables) {
  open();
  auto handOut = [this](const char* className) -> DragItem& {
    TableItem& it = item(className);
    showItem(it);
    const Point at = pullOut(it);
    up(onStage(at.x, at.y));
    return *it.dragItem;
  };
  // The napkin shivers at a nose with no bin to open.
  auto& napkin = dynamic_cast<clinic::items::NapkinDarg&>(handOut("clinic.items.napkin::Napkin"));
  napkin.pusti();
  napkin.stopDrag();
  // The cup drains with no cold table whose steam would stop.
  auto& cup = dynamic_cast<clinic::items::CupDrag&>(handOut("clinic.items.cup::Cup"));
  cup.drinkLevel = 2;
  cup.drink();
  runFor(0.6);
  EXPECT_EQ(cup.drinkLevel, 0);
  // The emptied pipette goes home with no ear table to refill it.
  auto& pipette =
      dynamic_cast<clinic::items::PipetteDrag&>(handOut("clinic.items.pipette::Pipette"));
  pipette.renew();
  runFor(0.9);
  EXPECT_DOUBLE_EQ(pipette.x(), pipette.defaultPosition()->x);
  EXPECT_DOUBLE_EQ(pipette.dragSprite->alpha(), 1);
  EXPECT_TRUE(uncaught.empty());
  tools::utils::SoundManager::stopLoop("geria_arbata");
}

TEST_F(Tray, TheSparkleOfAHandOutIsFetchedAgainAfterAVisitHasDisposedIt) {
  open();
  TableItem& lemon = item("clinic.items.lemon::Lemon");
  showItem(lemon);
  const Point at = pullOut(lemon);
  up(onStage(at.x, at.y));
  Ref<engine::extensions::PexParticleSystem> first = lemon.tp;
  ASSERT_TRUE(first);
  clinic::scene::Particles::dispose();
  runFor(0.4);
  pullOut(lemon);
  EXPECT_NE(lemon.tp, first);
  EXPECT_EQ(lemon.tp, clinic::scene::Particles::createTableParticle());
  up(onStage(at.x, at.y));
}

TEST_F(Tray, AMissingPressSoundIsAWarningAndTheOtherFingersAreIgnored) {
  missing = {"picup_cup"};
  open();
  TableItem& cup = item("clinic.items.cup::Cup");
  TableItem& spoon = item("clinic.items.spoon::Spoon");
  showItem(cup);
  const Point p = inTray(touchPoint(cup));
  down(onStage(p.x, p.y), 0);
  EXPECT_EQ(tray().tableItem.get(), &cup);
  EXPECT_EQ(sounds["picup_cup"], 1);
  // A second finger neither presses another item nor pulls a tool out.
  const Point q = inTray(touchPoint(spoon));
  down(onStage(q.x, q.y), 1);
  EXPECT_EQ(tray().tableItem.get(), &cup);
  move(onStage(q.x, q.y - 40), 1);
  EXPECT_TRUE(scene_->pickups.empty());
  up(onStage(q.x, q.y - 40), 1);
  EXPECT_EQ(tray().tableItem.get(), &cup);
  // The first finger still works the cup.
  move(onStage(p.x, p.y - 40), 0);
  ASSERT_EQ(scene_->pickups.size(), 1u);
  EXPECT_EQ(scene_->pickups[0], cup.dragItem);
  up(onStage(p.x, p.y - 40), 0);
  EXPECT_EQ(scene_->drops.size(), 1u);
  EXPECT_TRUE(uncaught.empty());
}

TEST_F(Tray, UnknownNamesAndTheGarlicHandNothingOutAndDisposeStopsTheFramesAndTheSteam) {
  std::vector<std::string> names = kAll;
  names.insert(names.begin() + 3, "Plaster");
  testing::internal::CaptureStdout();
  open(names);
  const std::string output = testing::internal::GetCapturedStdout();
  ASSERT_EQ(tray().items.size(), 14u);
  EXPECT_NE(output.find("## Warning: the tray has no item named \"Plaster\""), std::string::npos);
  TableItem& garlic = item("clinic.items.garlic::Garlic");
  EXPECT_FALSE(garlic.dragItem);
  garlic.touchBegin();
  garlic.setupDragItem();
  garlic.startDragState();
  garlic.stopDragState();
  garlic.touchEnd();
  EXPECT_DOUBLE_EQ(garlic.scaleX(), 0.5);

  auto& cup = as<clinic::tray::Cup>(item("clinic.items.cup::Cup"));
  runUntil([this] { return tray().active; }, 6, "the end of the intro");
  ASSERT_TRUE(tray().hasEventListener(engine::events::Event::ENTER_FRAME));
  auto* juggler = engine::core::Engine::juggler();
  Ref<tools::display::ParticleSystem> steam = cup.prt;
  ASSERT_TRUE(juggler->contains(steam.get()));
  cup.showParticle(0, 0);
  const auto sparkle = clinic::scene::Particles::createTableParticle();
  ASSERT_EQ(sparkle->parent(), &tray());
  tray().removeFromParent(true);
  // The shared sparkle leaves with the tray but is not disposed with it.
  EXPECT_FALSE(sparkle->parent());
  EXPECT_EQ(clinic::scene::Particles::createTableParticle(), sparkle);
  EXPECT_FALSE(tray().hasEventListener(engine::events::Event::ENTER_FRAME));
  EXPECT_FALSE(juggler->contains(steam.get()));
  runFor(0.2);
}

TEST_F(Tray, PadsStretchTheirMiddleAndSteamRisesForTwoSeconds) {
  auto pad = runtime::make<clinic::tray::PadForMedicine>();
  const double ends = pad->part1->width() + pad->part3->width();
  ASSERT_LT(ends, 100);
  EXPECT_DOUBLE_EQ(pad->pad_width, 100);
  pad->setWidth(40);
  EXPECT_DOUBLE_EQ(pad->pad_width, 100);
  EXPECT_DOUBLE_EQ(pad->part3->x() + pad->part3->width(), 100);
  pad->setWidth(300);
  const double middle = 300 - ends;
  EXPECT_NEAR(pad->part2->x(), pad->part1->width() - 0.01 * middle, 1e-9);
  EXPECT_NEAR(pad->part2->width(), 1.02 * middle, 1e-9);
  pad->setTableWidht(300);
  EXPECT_DOUBLE_EQ(pad->tableWidht(), 50);
  pad->min_size = 0;
  pad->setWidth(1);
  EXPECT_DOUBLE_EQ(pad->pad_width, ends);
  EXPECT_NEAR(pad->part2->width(), 0, 1e-9);
  pad->setWidth(NAN);
  EXPECT_TRUE(std::isnan(pad->pad_width));
  EXPECT_FALSE(pad->touchable());
  auto bare = runtime::make<clinic::tray::Pad>();
  bare->setWidth(300);
  EXPECT_TRUE(std::isnan(bare->pad_width));

  auto holder = runtime::make<engine::display::Sprite>();
  auto& pool = tools::pool::ObjectPool::instance();
  pool.registerPool(clinic::particles::SmokeParticle::staticClassInfo());
  auto puff = runtime::Ref<clinic::particles::SmokeParticle>(
      dynamic_cast<clinic::particles::SmokeParticle*>(
          pool.getObj(clinic::particles::SmokeParticle::staticClassInfo()).get()));
  holder->addChild(puff.get());
  EXPECT_DOUBLE_EQ(puff->alpha(), 0);
  EXPECT_DOUBLE_EQ(puff->scaleX(), 0.7);
  const double y = puff->y();
  for (int i = 0; i < 5; ++i) puff->update(0.1);
  EXPECT_NEAR(puff->alpha(), 0.5, 1e-9);
  EXPECT_LE(puff->y(), y - 0.5 * 30);
  EXPECT_GE(puff->y(), y - 0.5 * 80);
  EXPECT_NEAR(puff->scaleX(), 0.8, 1e-9);
  for (int i = 0; i < 14; ++i) puff->update(0.1);
  EXPECT_EQ(puff->parent(), holder.get());
  puff->update(0.1);
  EXPECT_FALSE(puff->parent());
}

}  // namespace
