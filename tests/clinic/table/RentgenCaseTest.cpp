#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "clinic/items/GypsDrag.h"
#include "clinic/items/RentgenDrag.h"
#include "clinic/patient/BodyRentgen.h"
#include "clinic/patient/BrokenBone.h"
#include "clinic/patient/RentgenWindow.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/HomeScene.h"
#include "clinic/shell/Setup.h"
#include "clinic/table/RentgenTable.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "testkit/VisitKit.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"

namespace {

using clinic::items::GypsDrag;
using clinic::items::RentgenDrag;
using clinic::patient::BodyRentgen;
using clinic::patient::BrokenBone;
using clinic::patient::RentgenWindow;
using clinic::scene::ChildScene;
using engine::display::DisplayObjectContainer;

constexpr int kRentgenStage = 2;

class RentgenCase : public testkit::VisitTest {
 protected:
  ChildScene& enter(const std::string& character) {
    ChildScene& visit = enterByHook(character, kRentgenStage);
    countSounds();
    return visit;
  }

  clinic::table::RentgenTable& table() {
    return dynamic_cast<clinic::table::RentgenTable&>(tablo());
  }
  RentgenDrag* screen() { return testkit::findIn<RentgenDrag>(tablo()); }
  RentgenWindow* window() { return testkit::findIn<RentgenWindow>(tablo()); }
  BodyRentgen& body() { return *clinic::scene::Scene::rentgenBody.operator->(); }
  clinic::patient::BodyRentgenBlack& view() { return *clinic::scene::Scene::child->body_rentgen; }
  // The point over the fracture, where a touch on the screen opens the bone window.
  XY fracture() { return G(*view().hitpoint, 0, 0); }
  XY screenCentre() { return C(*screen()->dragSprite->getChildAt(1)); }

  // Drags the screen by its centre until the finger is over the fracture, and lets go.
  void dragScreenOverFracture() {
    const XY from = screenCentre();
    finger_ = from;
    down(finger_);
    constexpr int kSteps = 10;
    for (int i = 1; i <= kSteps; ++i) {
      const XY to = fracture();
      finger_ = {from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps};
      move(finger_);
    }
    lift();
  }

  // The window's pieces in creation order.
  std::vector<BrokenBone*> pieces(RentgenWindow& w) {
    std::vector<BrokenBone*> list;
    auto* all = dynamic_cast<DisplayObjectContainer*>(testkit::findIn<BrokenBone>(w)->parent());
    for (int i = 0; i < all->numChildren(); ++i) {
      if (auto* bone = dynamic_cast<BrokenBone*>(all->getChildAt(i))) list.push_back(bone);
    }
    return list;
  }

  // Whether `image` shows the atlas region of `texture`.
  static bool shows(engine::display::Image& image, const char* texture) {
    return testkit::isTexture(image.texture(), texture);
  }

  static double field(BrokenBone& bone, const char* name) {
    return bone.endPos->getProperty(name).toNumber();
  }

  // Takes the piece and holds the finger where the piece settles on its place, then lets go.
  void setPiece(BrokenBone& bone, bool centredOnFinger) {
    auto& all = *bone.parent();
    const XY grab = xy(touchPoint(bone));
    down(grab);
    const auto local = all.globalToLocal(Point(grab.x, grab.y));
    const double ox = local->x - bone.x(), oy = local->y - bone.y();
    for (int i = 0; i < 30; ++i) {
      const double h = bone.getBounds(&all)->height;
      XY held = centredOnFinger ? G(all, field(bone, "x"), field(bone, "y") + h / 2 + 15)
                                : G(all, field(bone, "x") + ox, field(bone, "y") + oy + 30);
      finger_ = {held.x + (i % 2 == 0 ? 0.5 : -0.5), held.y};
      move(finger_);
    }
    lift();
  }

  // The whole case, from the entry to the menu.
  void playThrough(const std::string& character, bool leg) {
    ChildScene& visit = enter(character);
    EXPECT_EQ(visit.stageData->id, "rentgen");
    screenshot("xray-" + character + "-start");
    EXPECT_FALSE(tablo().panel->visible());
    EXPECT_FALSE(tablo().bin->visible());

    // 1. The X-ray screen slides in; dragged over the patient it shows the skeleton.
    wait(2.6);
    ASSERT_NE(screen(), nullptr);
    EXPECT_DOUBLE_EQ(screen()->y(), -380);
    EXPECT_DOUBLE_EQ(screen()->defaultPosition()->x, -110) << "the screen's home";
    EXPECT_DOUBLE_EQ(screen()->defaultPosition()->y, -380);
    dragScreenOverFracture();
    wait(0.2);
    EXPECT_TRUE(view().maske->visible()) << "the screen switched on";
    EXPECT_GT(table().beepLevel, 0.5);
    EXPECT_EQ(window(), nullptr) << "dragging does not open the window";
    // The switch-on clip, 0.48 s from the touch, fades out from 0.5 to 0.7 s.
    stripWithin(0.6, "xray-" + character + "-switching-on", 3, 0.15);
    screenshot("xray-" + character + "-skeleton");
    finger_ = fracture();
    down(finger_);
    ASSERT_NE(window(), nullptr) << "a touch over the fracture opens the bone window";
    lift();
    wait(0.5);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(view().parent(), nullptr);
    screenshot("xray-" + character + "-puzzle");

    // 2. The bone puzzle.
    RentgenWindow& w = *window();
    const auto bones = pieces(w);
    for (size_t i = 0; i < bones.size(); ++i) {
      if (bones[i]->isPlased) continue;
      setPiece(*bones[i], leg);
      EXPECT_TRUE(bones[i]->isPlased) << "piece " << i + 1;
    }
    EXPECT_EQ(sounds["Rankos_atitinimas"], 1);
    wait(2.2);
    screenshot("xray-" + character + "-healed");
    EXPECT_FALSE(tablo().panel->visible());
    wait(0.9);
    EXPECT_TRUE(tablo().panel->visible()) << "the window returned to the scene";
    ASSERT_NE(body().handHit, nullptr);

    // 3. The cast: its suitcase comes 1 s later.
    openSuitcase("xray-" + character + "-suitcase", 1.1);
    EXPECT_EQ(window(), nullptr) << "the window is gone";
    auto* cast = testkit::findIn<GypsDrag>(tablo());
    ASSERT_NE(cast, nullptr);
    EXPECT_NEAR(cast->scaleX(), 0.55, 1e-9);
    EXPECT_DOUBLE_EQ(cast->defaultPosition()->x, 0) << "the cast's home";
    EXPECT_DOUBLE_EQ(cast->defaultPosition()->y, -30);
    screenshot("xray-" + character + "-cast");
    dragTip(*cast, G(*body().handHit, 0, 0));
    lift();
    EXPECT_EQ(body().dragItem.get(), cast);
    EXPECT_EQ(cast->parent(), &body());
    wait(leg ? 0.55 : 0.35);
    screenshot("xray-" + character + "-cast-on");
    EXPECT_EQ(sounds["P_plojimai"], 1) << "the bandage starts the finale";
    expectFinaleShows();
    screenshot("xray-" + character + "-finale");
    returnToMenu(7);
    EXPECT_EQ(sounds["P_plojimai"], 1);
    const auto* pending = tools::utils::Time::functions();
    EXPECT_TRUE(pending == nullptr || pending->empty());
  }

  // Enters the case and opens the bone window with the finger left down on the screen.
  RentgenWindow& openWindowAndHold(const std::string& character) {
    enter(character);
    wait(2.6);
    dragScreenOverFracture();
    finger_ = fracture();
    down(finger_);
    if (!window()) throw std::runtime_error("the bone window did not open");
    return *window();
  }
};

TEST_F(RentgenCase, TheGirlSetsSevenPiecesOfHerForearmAndGetsAnArmCast) {
  playThrough("girl", false);
}

TEST_F(RentgenCase, TheBoySetsFourPiecesOfHisForearmAndGetsAnArmCast) {
  playThrough("boy", false);
}

TEST_F(RentgenCase, TheBrokenLegIsSetPieceByPieceAndGetsALegCast) {
  playThrough("afro", true);
}

}  // namespace

// Each listening point of the skeleton view sets its sound's level by the distance of the
// screen's tip (shifted by (10, 5)): (200 - d) / 200 within 200, the beep at 0.7 of it; the leg's
// tune turns the background music down as it comes up.
TEST_F(RentgenCase, TheScreenSetsTheXraySoundLevelsByDistanceAndTurnsTheMusicDown) {
  enter("girl");
  wait(2.6);
  ASSERT_NE(screen(), nullptr);
  auto& t = table();
  struct LevelRow {
    const char* point;
    double d;
    double clinic::table::RentgenTable::*field;
    double level;
  };
  using T = clinic::table::RentgenTable;
  const LevelRow rows[] = {
      {"beep", 0, &T::beepLevel, 0.7},    {"beep", 100, &T::beepLevel, 0.35},
      {"beep", 200, &T::beepLevel, 0},    {"beep", 260, &T::beepLevel, 0},
      {"lungs", 0, &T::plauciaiLevel, 1}, {"lungs", 50, &T::plauciaiLevel, 0.75},
      {"mouth", 0, &T::mouthLevel, 1},    {"mouth", 150, &T::mouthLevel, 0.25},
      {"leg", 0, &T::legLevel, 1},        {"leg", 100, &T::legLevel, 0.5},
      {"leg", 190, &T::legLevel, 0.05},   {"leg", 200, &T::legLevel, 0},
  };
  auto& view = this->view();
  const std::map<std::string, tools::display::HitArea*> points = {
      {"beep", view.hitpoint.get()},
      {"lungs", view.hitpoint_pl.get()},
      {"mouth", view.hitpoint_mth.get()},
      {"leg", view.hitpoint_leg.get()}};
  // The sounds each point sets; each starts at full level first, as only a playing sound
  // takes a new one.
  const std::map<std::string, std::vector<std::string>> turned = {
      {"beep", {"R_pypsi_rengenas"}},
      {"lungs", {"R_plauciai_short"}},
      {"mouth", {"emo1", "emo2", "emo3", "emo4", "emo5", "emo6"}},
      {"leg", {"R_kojyciu_muzikike"}}};
  RentgenDrag& tv = *screen();
  finger_ = xy(touchPoint(tv));
  down(finger_);
  const double music = clinic::shell::Setup::values().fonasSoundLevel;
  for (const LevelRow& row : rows) {
    SCOPED_TRACE(std::string(row.point) + " at " + std::to_string(row.d));
    for (const std::string& name : turned.at(row.point)) {
      tools::utils::SoundManager::playSound(name, 1);
    }
    const auto& p = *points.at(row.point);
    // The distance is taken from the point's own numbers to the shifted tip in the view.
    const XY target = G(view, p.x() + row.d - 10, p.y() - 5);
    const XY tip = tipOf(tv);
    finger_ = {finger_.x + target.x - tip.x, finger_.y + target.y - tip.y};
    move(finger_);
    EXPECT_NEAR(t.*row.field, row.level, 1e-6);
    for (const std::string& name : turned.at(row.point)) {
      auto* sound = tools::utils::SoundManager::record(name);
      ASSERT_TRUE(sound && sound->playing) << name;
      EXPECT_NEAR(sound->defVolume, row.level, 1e-6) << name;
    }
    if (row.field == &T::legLevel) {
      auto* fonas = tools::utils::SoundManager::record("P_fonas");
      ASSERT_TRUE(fonas && fonas->playing);
      EXPECT_NEAR(fonas->defVolume, row.level > 0 ? (1 - row.level) * music : music, 1e-6);
    }
  }
  lift();
}

TEST_F(RentgenCase, TheScreenLetsGoOfItsFingerAndATappedPieceSnapsInOnlyWhenCloseEnough) {
  RentgenWindow& w = openWindowAndHold("girl");
  wait(0.5);
  EXPECT_EQ(screen(), nullptr) << "the screen left while the finger held it";
  EXPECT_EQ(tablo().dragItem, nullptr);
  const double beep = table().beepLevel;
  jiggle(4);
  lift();
  EXPECT_EQ(table().beepLevel, beep) << "no later move reached the screen's rule";
  EXPECT_EQ(tablo().dragItem, nullptr);

  // A tap does not move a piece: its start lies within 40 of its place for pieces 2, 4 and 5.
  const auto bones = pieces(w);
  ASSERT_EQ(bones.size(), 7u);
  const bool snaps[] = {false, true, false, true, true, false, false};
  for (size_t i = 0; i < bones.size(); ++i) {
    BrokenBone& bone = *bones[i];
    const double startX = bone.x(), startY = bone.y();
    tap(bone);
    wait(0.35);
    EXPECT_EQ(bone.isPlased, snaps[i]) << "piece " << i + 1;
    EXPECT_NEAR(bone.x(), snaps[i] ? field(bone, "x") : startX, 1e-6) << "piece " << i + 1;
    EXPECT_NEAR(bone.y(), snaps[i] ? field(bone, "y") : startY, 1e-6) << "piece " << i + 1;
  }
  EXPECT_EQ(sounds["Rankos_atitinimas"], 0) << "the puzzle is not done";
}

TEST_F(RentgenCase, TheCastComesOnlyFromAnArmedSuitcaseAndGoesHomeWhenDroppedAway) {
  enter("afro");
  wait(2.6);
  table().renturnToScene();
  wait(1.2);
  tap(*tablo().doctorBox->front);
  wait(1.2);
  EXPECT_EQ(testkit::findIn<GypsDrag>(tablo()), nullptr) << "a tap before the suitcase is armed";
  openSuitcase();
  GypsDrag& cast = *testkit::findIn<GypsDrag>(tablo());
  const XY home = xy(*cast.defaultPosition());
  dragTip(cast, G(tablo(), 150, -350));
  EXPECT_TRUE(shows(*cast.bandage, "broken_leg_bintas_e")) << "the leg cast is held";
  lift();
  wait(0.7);
  EXPECT_EQ(cast.parent(), &tablo());
  EXPECT_DOUBLE_EQ(cast.x(), home.x);
  EXPECT_DOUBLE_EQ(cast.y(), home.y);
  EXPECT_TRUE(shows(*cast.bandage, "bandage_gyps")) << "the roll is back on the table";
  EXPECT_EQ(body().dragItem, nullptr);
  EXPECT_EQ(sounds["P_plojimai"], 0) << "the case did not end";
}

// The table's own rows: where the patient sits before and after the bone window, the screen's
// arrival and the window over it, and the cast's creator.
TEST_F(RentgenCase, TheTableLaysOutItsRowsAndPlacesThePatientAroundTheWindow) {
  enter("girl");
  auto& t = table();
  auto& child = *clinic::scene::Scene::child;
  expectPose(child, {242, 186, 0, 0.65});
  expectPose(*child.background, {-76.92307692307692, 107.6923076923077, 0, 1.5384615384615383});
  EXPECT_EQ(child.face->neutralPosition(), "EmotionNeutral");
  EXPECT_FALSE(t.panel->visible());
  EXPECT_FALSE(t.bin->visible());
  const auto* arrival = tools::utils::SoundManager::record("Rengeno_ivaziavimas");
  ASSERT_NE(arrival, nullptr);
  EXPECT_DOUBLE_EQ(arrival->defVolume, 1);

  // The window follows the screen's tip by an offset of the moment: the slide-in, the pick-up
  // and a move.
  RentgenDrag& tv = *screen();
  const auto expectWindow = [&](double dx, double dy) {
    auto& view = this->view();
    const XY tip = tipOf(tv);
    const auto q = view.globalToLocal(Point(tip.x, tip.y));
    EXPECT_NEAR(view.maske->x(), q->x + dx, 1e-6);
    EXPECT_NEAR(view.maske->y(), q->y + dy, 1e-6);
    EXPECT_NEAR(view.holder->x(), -view.maske->x(), 1e-9);
    EXPECT_NEAR(view.holder->y(), -view.maske->y(), 1e-9);
  };
  EXPECT_DOUBLE_EQ(tv.y(), -550) << "the screen waits above its home";
  wait(0.6);
  ASSERT_NE(tv.y(), -380) << "still sliding in";
  expectWindow(-110, -40);
  wait(2.6);
  EXPECT_DOUBLE_EQ(tv.y(), -380);
  (*tv.onStartDrag)(runtime::Ref<Tool>(&tv));
  expectWindow(-94, -62);
  patientScene().itemMove(&tv);
  expectWindow(-90, -62);

  // Back from the window: the table top shows, the patient steps back, the suitcase comes 1 s
  // later with the cast.
  countSounds();
  tools::utils::SoundManager::setVolume("P_fonas", 0);
  t.renturnToScene();
  EXPECT_DOUBLE_EQ(tools::utils::SoundManager::record("P_fonas")->defVolume,
                   clinic::shell::Setup::values().fonasSoundLevel)
      << "the music is back";
  EXPECT_TRUE(t.panel->visible());
  EXPECT_FALSE(t.bin->visible());
  expectPose(child, {192, 186, 0, 0.6});
  expectPose(*child.background, {0, 116.66666666666667, 0, 1.6666666666666667});
  expectMoments({{1, "the cast's suitcase", suitcaseCame()}});
  // clang-format off
  expectCreatorRows({
      {"cast", handedOver(), "BIntas_stalas",
       {{"cast", [this]() -> Object* { return testkit::findIn<GypsDrag>(tablo()); }, XY{0, -30},
         false, false, false, {0, -30, 0, 0.1}, 0.3, {0, -30, 0, 0.55}, true, true}}},
  });
  // clang-format on
}

// The afro character steps back less far, and 20 higher.
TEST_F(RentgenCase, TheAfroPatientStandsSmallerAndHigherAfterTheWindow) {
  enter("afro");
  table().renturnToScene();
  auto& child = *clinic::scene::Scene::child;
  expectPose(child, {192, 166, 0, 0.55});
  expectPose(*child.background, {0, 163.63636363636363, 0, 1.8181818181818181});
}
