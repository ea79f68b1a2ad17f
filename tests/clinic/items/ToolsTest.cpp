#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "clinic/items/CleanerDrag.h"
#include "clinic/items/CleanerDrag2.h"
#include "clinic/items/CleanerDrag3.h"
#include "clinic/items/CottonDrag.h"
#include "clinic/items/CottonDrag2.h"
#include "clinic/items/CreamDrag.h"
#include "clinic/items/CupDrag.h"
#include "clinic/items/DentistNapkinDarg.h"
#include "clinic/items/GypsDrag.h"
#include "clinic/items/InhalatorDrag.h"
#include "clinic/items/NapkinDarg.h"
#include "clinic/items/OtoscopeDrag.h"
#include "clinic/items/PipetteDrag.h"
#include "clinic/items/PlasterDarg.h"
#include "clinic/items/RentgenDrag.h"
#include "clinic/items/SeawaterDrag.h"
#include "clinic/items/SpoonDrag.h"
#include "clinic/items/Spray2Drag.h"
#include "clinic/items/SprayDrag.h"
#include "clinic/items/SyringeDrag.h"
#include "clinic/items/ThermometerDrag.h"
#include "clinic/items/ZoomDrag.h"
#include "clinic/particles/FoamParticle.h"
#include "clinic/particles/MouthSprayParticle.h"
#include "clinic/particles/ToothCleaningParticle.h"
#include "clinic/particles/ToothCleaningParticle2.h"
#include "clinic/patient/BigMouth.h"
#include "clinic/patient/BodyRentgenBlack.h"
#include "clinic/patient/BodySplinters.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/ColdMouth.h"
#include "clinic/patient/CursorMovement.h"
#include "clinic/patient/EarSick.h"
#include "clinic/patient/Face.h"
#include "clinic/patient/props/Tooth.h"
#include "clinic/scene/ToolsBehavior.h"
#include "clinic/shell/Game.h"
#include "engine/display/Image.h"
#include "engine/extensions/PixelMaskDisplayObject.h"
#include "testkit/VisitKit.h"
#include "tools/display/ParticleSystem.h"
#include "tools/pool/ObjectPool.h"
#include "tools/utils/SoundManager.h"

namespace {

using clinic::items::DragItem;
using platform::geom::Point;
using runtime::Ref;

constexpr double kUnchanged = std::numeric_limits<double>::quiet_NaN();
// The X-ray case: its patient has the X-ray view the camera switches on.
constexpr int kRentgenStage = 2;

// The tools are taken up and let go directly, on the table of a running visit.
class Tools : public testkit::VisitTest {
 protected:
  void SetUp() override {
    VisitTest::SetUp();
    enterByHook("girl", kRentgenStage);
    countSounds();
  }
  Ref<DragItem> place(const Ref<DragItem>& tool) {
    tablo().addChild(tool.get());
    tool->setX(150);
    tool->setY(150);
    tool->setDefaultPosition(runtime::make<Point>(30, 40));
    return tool;
  }
  // Holds `tool` so that its working tip lies on the stage point `at`.
  void tipAt(DragItem& tool, const XY& at) {
    const Ref<Point> local = tablo().globalToLocal(Point(at.x, at.y));
    tool.setX(local->x - tool.hitPoint->x * tool.scaleX());
    tool.setY(local->y - tool.hitPoint->y * tool.scaleY());
  }
  // The stage points of the left sick ear's opening and of the first plaster slot.
  XY leftEarOpening() {
    return G(*clinic::patient::EarSick::of(patientScene().child->face->ausis_sick_left).hit, 0, 0);
  }
  XY firstPlasterSlot() {
    auto& entry = *patientScene().toolsBehavior->plastersPositions.front();
    auto& holder = dynamic_cast<Object&>(*entry.getProperty("holder").asObject());
    auto& slot = dynamic_cast<Object&>(*entry.getProperty("child").asObject());
    return G(holder, slot.x(), slot.y());
  }
  // Pick-up sounds are named "..._paemimas".
  int pickUpSounds() const {
    int n = 0;
    for (const auto& [name, count] : sounds) {
      if (name.ends_with("_paemimas")) n += count;
    }
    return n;
  }
};

// One row of the tools' pick-up geometry and put-back. The grab point is (10, 20); the sprite
// offset and the tip offset are added to it. A put-back fade of 0 marks a tool without the common
// put-back (it is thrown away, hidden, or needs its case's table).
struct ToolRow {
  const char* name;
  std::function<Ref<DragItem>()> make;
  const char* type;
  const char* pickUpSound;  // null: none
  const char* putBackSound;
  double startScale, startRotation;  // NaN: no start pose
  double dx, dy;                     // NaN: the graphic does not move
  double scale, rotation;            // rotation NaN: unchanged
  double duration;
  double tipX, tipY;
  bool untouchable;
  double fade;
  double homeScale;  // NaN: not checked
  bool backEase;
};

template <class T>
std::function<Ref<DragItem>()> maker() {
  return [] { return Ref<DragItem>(runtime::make<T>()); };
}

const double kPiPlus07 = std::numbers::pi + 0.7 - 2 * std::numbers::pi;  // normalised
const ToolRow kTools[] = {
    {"spoon", maker<clinic::items::SpoonDrag>(), "Spoon", "Bonkutete_su_pipete_paemimas",
     "Bonkutete_su_pipete_paemimas", kUnchanged, 0, -150, 120, 1.2, kUnchanged, 0.4, -170, 100,
     false, 0.3, 1, false},
    {"cup", maker<clinic::items::CupDrag>(), "Cup", "Puodukas_paemimas", "Puodukas_stalas",
     kUnchanged, 0, -50, -75, 1.2, -0.3, 0.4, -50, -75, false, 0.3, 1, false},
    {"thermometer", maker<clinic::items::ThermometerDrag>(), "Thermometer", "Termometras_paemimas",
     "Termometras_stalas", kUnchanged, 0, 0, -20, 1.2, kPiPlus07, 0.4, 134, 98, true, 0.2, 1,
     false},
    {"cream", maker<clinic::items::CreamDrag>(), "Cream", nullptr, nullptr, kUnchanged, 0, 0, 0,
     1.2, kUnchanged, 0.2, 0, 0, true, 0, kUnchanged, false},
    {"plaster", maker<clinic::items::PlasterDarg>(), "plaster", nullptr, nullptr, kUnchanged, 0, 0,
     -100, 1.5, kUnchanged, 0.2, 0, -50, true, 0, kUnchanged, false},
    {"syringe", maker<clinic::items::SyringeDrag>(), "syringe", "Svirkstas_paemimas",
     "Svirkstas_stalas", 0.5, 0, -150, 50, 1.0, -0.46, 0.2, -150, 50, true, 0.2, 1, false},
    // The bottle grows back at home; its scale there is left out (see the report of the put-back).
    {"seawater", maker<clinic::items::SeawaterDrag>(), "Seawater", "Bonkute_paemimas",
     "Dezute_stalas", kUnchanged, 0, 0, 0, 1.2, kUnchanged, 0.4, 4, -225, true, 0.2, kUnchanged,
     false},
    {"drill", maker<clinic::items::CleanerDrag>(), "cleaner", "Graztas_paemimas", "Graztas_stalas",
     kUnchanged, 0, -75, -20, 1.2, 0.2, 0.4, -95, -207, false, 0.3, 1, true},
    {"brush", maker<clinic::items::CleanerDrag2>(), "cleaner2", "Sepetelis_paemimas",
     "Sepetelis_stalas", kUnchanged, 0, -20, -20, 1.2, -2.2, 0.4, -150, -115, false, 0.3, 1, true},
    {"whitening drill", maker<clinic::items::CleanerDrag3>(), "cleaner3", "Graztas_paemimas",
     "Graztas_stalas", kUnchanged, 0, -95, -60, 1.2, 0, 0.4, -150, -242, false, 0.05, 1, true},
    {"pipette", maker<clinic::items::PipetteDrag>(), "Pipette", "Bonkutete_su_pipete_paemimas",
     "Bonkutete_su_pipete_paemimas", kUnchanged, 0, -50, 130, 1.2, 0.4, 0.4, -50, 150, false, 0.3,
     1, false},
    {"cotton pad", maker<clinic::items::CottonDrag2>(), "cotton2", "Dezute_paemimas", nullptr, 0.5,
     1.57, 0, -40, 1.3, 0, 0.2, 0, -40, true, 0, kUnchanged, false},
    {"cotton stick", maker<clinic::items::CottonDrag>(), "cotton", nullptr, nullptr, 0.5, 1.57, 0,
     -40, 1.3, 0, 0.2, 0, -40, true, 0, kUnchanged, false},
    {"napkin", maker<clinic::items::NapkinDarg>(), "Napkin", "BIntas_paemimas", nullptr, kUnchanged,
     0, 0, 0, 1.2, kUnchanged, 0.2, 4, -30, true, 0, kUnchanged, false},
    {"dentist napkin", maker<clinic::items::DentistNapkinDarg>(), "dentistNapkin", nullptr, nullptr,
     kUnchanged, 0, 0, 0, 1.2, kUnchanged, 0.2, 4, -30, true, 0, kUnchanged, false},
    {"spray", maker<clinic::items::SprayDrag>(), "spray", "Bonkute_paemimas", nullptr, kUnchanged,
     0, 0, 50, 1.2, kUnchanged, 0.4, -70, -205, true, 0, kUnchanged, false},
    {"throat spray", maker<clinic::items::Spray2Drag>(), "spray2", "Bonkute_paemimas",
     "Bonkute_stalas", kUnchanged, 0, 0, 50, 1.2, kUnchanged, 0.4, 54, -330, true, 0.2, 1, false},
    {"cast", maker<clinic::items::GypsDrag>(), "gyps", "BIntas_paemimas", "BIntas_stalas",
     kUnchanged, 0, -50, -75, 1.2, kUnchanged, 0.4, -50, -75, false, 0.3, 1, true},
    // The camera's tip is (5, 5) whatever the grab point.
    {"x-ray camera", maker<clinic::items::RentgenDrag>(), "rentgen", nullptr, nullptr, kUnchanged,
     0, kUnchanged, kUnchanged, 1.2, kUnchanged, 0.2, -5, -15, false, 0, kUnchanged, false},
};

TEST_F(Tools, EachToolIsTakenUpAndPutBackAsItsRowSays) {
  const Point grab(10, 20);
  for (const ToolRow& row : kTools) {
    SCOPED_TRACE(row.name);
    Ref<DragItem> tool = place(row.make());
    EXPECT_EQ(tool->type, row.type);
    auto& sprite = *tool->dragSprite;
    const double x0 = sprite.x(), y0 = sprite.y(), rotation0 = sprite.rotation();
    const int picksBefore = pickUpSounds();
    const int pickBefore = row.pickUpSound ? sounds[row.pickUpSound] : 0;
    tool->startDrag(grab);
    if (!std::isnan(row.startScale)) {
      EXPECT_DOUBLE_EQ(sprite.scaleX(), row.startScale);
      EXPECT_DOUBLE_EQ(sprite.rotation(), row.startRotation);
    }
    if (row.pickUpSound) {
      EXPECT_EQ(sounds[row.pickUpSound], pickBefore + 1);
    } else {
      EXPECT_EQ(pickUpSounds(), picksBefore) << "no pick-up sound";
    }
    EXPECT_NEAR(tool->hitPoint->x, grab.x + row.tipX, 1e-9);
    EXPECT_NEAR(tool->hitPoint->y, grab.y + row.tipY, 1e-9);
    EXPECT_EQ(tool->touchable(), !row.untouchable);
    runFor(row.duration / 2);
    EXPECT_LT(sprite.scaleX(), row.scale - 1e-3) << "still growing halfway";
    runFor(row.duration / 2 + 0.05);
    EXPECT_NEAR(sprite.scaleX(), row.scale, 1e-6);
    EXPECT_NEAR(sprite.scaleY(), row.scale, 1e-6);
    EXPECT_NEAR(sprite.alpha(), 1, 1e-6);
    const double rotation = std::isnan(row.rotation) ? rotation0 : row.rotation;
    EXPECT_NEAR(sprite.rotation(), rotation, 1e-6);
    EXPECT_NEAR(sprite.x(), std::isnan(row.dx) ? x0 : grab.x + row.dx, 1e-6);
    EXPECT_NEAR(sprite.y(), std::isnan(row.dy) ? y0 : grab.y + row.dy, 1e-6);
    if (row.fade > 0) {
      const int putBefore = sounds[row.putBackSound];
      tool->stopDrag();
      runFor(std::max(row.fade - 0.04, 0.01));
      EXPECT_GT(sprite.alpha(), 0) << "still fading";
      runFor(0.06);
      EXPECT_DOUBLE_EQ(tool->x(), 30);
      EXPECT_DOUBLE_EQ(tool->y(), 40);
      EXPECT_TRUE(tool->touchable());
      double largest = 0;
      for (int i = 0; i < 24; ++i) {
        runFor(1.0 / 60);
        largest = std::max(largest, sprite.scaleX());
      }
      EXPECT_EQ(largest > 1.001, row.backEase) << "the Back ease overshoots";
      if (!std::isnan(row.homeScale)) {
        EXPECT_NEAR(sprite.scaleX(), row.homeScale, 1e-6);
      }
      EXPECT_EQ(sounds[row.putBackSound], putBefore + 1);
    }
    tool->removeFromParent(true);
  }
}

// The sounds each case's rules play while one of its tools works on its target: a one-shot on
// the move (or the release) that reaches it, a loop that sounds until the tool is let go. The
// bee-sting case's cream and napkin work in silence.
TEST_F(Tools, EachCaseRulePlaysItsToolsWorkingSounds) {
  struct Heard {
    const char* name;
    double level;
    bool loop;
  };
  struct WorkRow {
    const char* name;
    int stage;  // ear 0, splinters 1, X-ray 2, cold 3, dentist 4
    std::function<Ref<DragItem>()> make;
    // Readies the case and gives the stage point the working tip is put on.
    std::function<XY()> target;
    bool onRelease;
    std::vector<Heard> heard;
  };
  auto face = [this]() -> clinic::patient::Face& { return *patientScene().child->face; };
  auto mouthArea = [&] { return G(*face().hitArea1, 0, 0); };
  auto throat = [&] {
    face().openMouth();
    runFor(0.5);
    return G(*face().coldMouthClose(), 0, 0);
  };
  auto leftEar = [this] { return leftEarOpening(); };
  auto firstSpot = [] {
    return C(dynamic_cast<Object&>(*clinic::scene::ToolsBehavior::lists().galls.front()));
  };
  auto firstSlot = [this] { return firstPlasterSlot(); };
  // The X-ray rule hears its points 10 right of and 5 below the tip.
  auto heardAt = [this](auto point) {
    return [this, point] {
      auto& view = *patientScene().child->body_rentgen;
      const auto& area = *(view.*point);
      return G(view, area.x() - 10, area.y() - 5);
    };
  };
  // The open mouth's first tooth; `carious`: the first that needs whitening.
  auto tooth = [&](bool carious) {
    return [&, carious] {
      tap(*face().big_cheek);
      runFor(1.7);
      auto& mouth = dynamic_cast<clinic::patient::BigMouth&>(*face().newMouth);
      for (const auto& entry : mouth.yelowToths) {
        auto* t = dynamic_cast<clinic::patient::props::Tooth*>(entry.get());
        if (t && (!carious || !t->carFree)) return C(carious ? *t : *t->getChildAt(0));
      }
      throw std::runtime_error("no such tooth");
    };
  };
  using namespace clinic::items;
  using View = clinic::patient::BodyRentgenBlack;
  const WorkRow rows[] = {
      {"throat spray", 3, maker<Spray2Drag>(), throat, false, {{"K_purskiklis_ilgas", 0.5, true}}},
      {"tea cup", 3, maker<CupDrag>(), mouthArea, false, {{"geria_arbata", 1, true}}},
      {"syrup spoon", 3, maker<SpoonDrag>(), mouthArea, false, {{"geria_arbata", 1, true}}},
      {"ear pad", 0, maker<CottonDrag2>(), leftEar, false, {{"G_Valo_ausi_i_apacia", 1, false}}},
      {"spray", 1, maker<SprayDrag>(), firstSpot, false, {{"P_purskiklis", 1, true}}},
      {"plaster",
       1,
       maker<PlasterDarg>(),
       firstSlot,
       true,
       {{"Pleistriukas_prisiklijuoja", 1, false}}},
      {"x-ray camera at the beeper",
       2,
       maker<RentgenDrag>(),
       heardAt(&View::hitpoint),
       false,
       {{"R_pypsi_rengenas", 0.7, false}}},
      {"x-ray camera at the lungs",
       2,
       maker<RentgenDrag>(),
       heardAt(&View::hitpoint_pl),
       false,
       {{"R_plauciai_short", 1, false}}},
      {"drill", 4, maker<CleanerDrag>(), tooth(false), false, {{"D_graztukas02_grezia", 1, true}}},
      {"brush", 4, maker<CleanerDrag2>(), tooth(false), false, {{"Dantu_sepetukas", 1, false}}},
      {"whitening drill",
       4,
       maker<CleanerDrag3>(),
       tooth(true),
       false,
       {{"D_graztukas01_balina", 1.7, true}}},
  };
  for (const WorkRow& row : rows) {
    SCOPED_TRACE(row.name);
    Scene& visit = enterByHook("girl", row.stage);
    countSounds();
    const XY target = row.target();
    Ref<DragItem> tool = place(row.make());
    tool->startDrag(Point(0, 0));
    runFor(0.5);
    const std::map<std::string, int> before = sounds;
    auto heardAll = [&] {
      return std::all_of(row.heard.begin(), row.heard.end(), [&](const Heard& h) {
        auto was = before.find(h.name);
        return sounds[h.name] > (was == before.end() ? 0 : was->second);
      });
    };
    tipAt(*tool, target);
    if (row.onRelease) {
      visit.itemDrop(tool.get());
    } else {
      visit.itemMove(tool.get());
    }
    // The X-ray views play theirs on the beat of their animations.
    runUntil(heardAll, 4, "the working sounds");
    for (const Heard& h : row.heard) {
      auto* record = tools::utils::SoundManager::record(h.name);
      if (!record || !record->chanel) {
        ADD_FAILURE() << h.name << " is not heard";
        continue;
      }
      EXPECT_NEAR(record->chanel->soundTransform()->volume(), h.level, 1e-6) << h.name;
      if (h.loop) {
        EXPECT_TRUE(record->playing) << h.name << " sounds while the tool works";
      }
    }
    if (!row.onRelease) visit.itemDrop(tool.get());
    runFor(0.4);
    for (const Heard& h : row.heard) {
      auto* record = tools::utils::SoundManager::record(h.name);
      if (h.loop && record) {
        EXPECT_FALSE(record->playing) << h.name << " stops on release";
      }
    }
    tool->removeFromParent(true);
  }
}

// The expressions each case's rules give the patient while one of its tools works on a target,
// and for how long (0: held until another replaces it); a refusal also shakes the head.
TEST_F(Tools, EachCaseRuleShowsItsExpression) {
  struct ShowRow {
    const char* name;
    int stage;  // ear 0, splinters 1, cold 3, dentist 4
    std::function<Ref<DragItem>()> make;
    std::function<XY()> target;
    bool onRelease;
    std::vector<std::string> labels;  // one of them
    double seconds;                   // 0: held; its tool's own work may follow it soon
    bool shakes;
  };
  auto face = [this]() -> clinic::patient::Face& { return *patientScene().child->face; };
  auto area = [&](auto field) { return [&, field] { return G(*(face().*field), 0, 0); }; };
  auto leftEar = [this] { return leftEarOpening(); };
  auto stomach = [this] {
    auto& body = dynamic_cast<clinic::patient::BodySplinters&>(*patientScene().child->body);
    return G(*body.stomacArea, 0, 0);
  };
  auto firstSlot = [this] { return firstPlasterSlot(); };
  auto mouth = [&]() -> clinic::patient::BigMouth& {
    tap(*face().big_cheek);
    runFor(1.7);
    return dynamic_cast<clinic::patient::BigMouth&>(*face().newMouth);
  };
  auto tooth = [&](bool carious) {
    return [&, carious] {
      for (const auto& entry : mouth().yelowToths) {
        auto* t = dynamic_cast<clinic::patient::props::Tooth*>(entry.get());
        if (t && (!carious || !t->carFree)) return C(carious ? *t : *t->getChildAt(0));
      }
      throw std::runtime_error("no such tooth");
    };
  };
  auto badTooth = [&] {
    auto& open = mouth();
    return G(*open.badTooth, 0, 0);
  };
  // The cleaners' rule looks at nothing until the mouth is open.
  auto eyeOverOpenMouth = [&] {
    mouth();
    return G(*face().hit_left_eye, 0, 0);
  };
  using namespace clinic::items;
  using Face = clinic::patient::Face;
  // clang-format off
  const ShowRow rows[] = {
      {"syrup spoon at the mouth", 3, maker<SpoonDrag>(), area(&Face::hitArea1), false,
       {"eGeria"}, 0, false},
      {"tea cup at the mouth", 3, maker<CupDrag>(), area(&Face::hitArea1), false,
       {"eGeria"}, 0, false},
      {"ear pad in the ear", 0, maker<CottonDrag2>(), leftEar, false,
       {"eValoAusis"}, 1, false},
      {"spray in the left eye", 1, maker<SprayDrag>(), area(&Face::hit_left_eye), false,
       {"eNoUzsimerkusi"}, 1, true},
      {"spray in the right eye", 1, maker<SprayDrag>(), area(&Face::hit_right_eye), false,
       {"eNoUzsimerkusi"}, 1, true},
      {"spray on the tummy", 1, maker<SprayDrag>(), stomach, false,
       {"eSypsena"}, 0.5, false},
      {"plaster on its place", 1, maker<PlasterDarg>(), firstSlot, true,
       {"eSypsosi", "eSypsosi2"}, 1, false},
      {"drill on a tooth", 4, maker<CleanerDrag>(), tooth(false), false,
       {"eGreziaDanti"}, 1, false},
      {"whitening drill on a tooth", 4, maker<CleanerDrag3>(), tooth(true), false,
       {"eGreziaDanti"}, 1, false},
      {"whitening drill on the bad tooth", 4, maker<CleanerDrag3>(), badTooth, false,
       {"eNoUzsimerkusi"}, 1, true},
      {"drill in the left eye", 4, maker<CleanerDrag>(), eyeOverOpenMouth, false,
       {"eNoUzsimerkusi"}, 1, true},
  };
  // clang-format on
  auto& idle = clinic::patient::CursorMovement::state();
  for (const ShowRow& row : rows) {
    SCOPED_TRACE(row.name);
    Scene& visit = enterByHook("girl", row.stage);
    // No greeting of the head move in between.
    if (visit.child->timeline) visit.child->stopHeadMove();
    const XY target = row.target();
    runFor(1.2);
    Ref<DragItem> tool = place(row.make());
    tool->startDrag(Point(0, 0));
    runFor(0.5);
    tipAt(*tool, target);
    if (row.onRelease) {
      visit.itemDrop(tool.get());
    } else {
      visit.itemMove(tool.get());
    }
    const auto shown = [&] {
      const std::string& now = face().currentEmotion;
      return std::find(row.labels.begin(), row.labels.end(), now) != row.labels.end();
    };
    EXPECT_TRUE(shown()) << face().currentEmotion;
    EXPECT_EQ(idle.timelineNo && idle.lockedEmotion, row.shakes) << "the head shakes no";
    if (row.seconds > 0) {
      runFor(row.seconds - 0.05);
      EXPECT_TRUE(shown()) << face().currentEmotion;
      runFor(0.1);
      EXPECT_FALSE(shown()) << "timed " << row.seconds << " s";
    }
    if (!row.onRelease) visit.itemDrop(tool.get());
    tool->removeFromParent(true);
  }
}

// The dentist's napkin fades out where it is let go and waits at home, transparent and half
// size; taken again it fades in and grows to 1.2 in 0.2 s. Its shiver ends on the grab point.
TEST_F(Tools, TheDentistNapkinGoesBackHalfSizeAndShivers) {
  auto napkin = runtime::make<clinic::items::DentistNapkinDarg>();
  place(napkin);
  auto& sprite = *napkin->dragSprite;
  EXPECT_DOUBLE_EQ(sprite.alpha(), 0);
  napkin->startDrag(Point(10, 20));
  runFor(0.25);
  napkin->pusti();
  runFor(0.1);
  EXPECT_NE(sprite.x(), 10) << "shivering";
  runFor(0.2);
  EXPECT_DOUBLE_EQ(sprite.x(), 10);
  EXPECT_DOUBLE_EQ(sprite.y(), 20);
  napkin->stopDrag();
  runFor(0.25);
  EXPECT_DOUBLE_EQ(napkin->x(), 30);
  EXPECT_DOUBLE_EQ(napkin->y(), 40);
  EXPECT_DOUBLE_EQ(sprite.alpha(), 0);
  EXPECT_DOUBLE_EQ(sprite.scaleX(), 0.5);
  EXPECT_DOUBLE_EQ(sprite.x(), 0);
  EXPECT_TRUE(napkin->touchable());
  napkin->startDrag(Point(0, 0));
  runFor(0.1);
  EXPECT_GT(sprite.scaleX(), 0.5);
  EXPECT_LT(sprite.scaleX(), 1.2);
  EXPECT_GT(sprite.alpha(), 0);
  runFor(0.15);
  EXPECT_DOUBLE_EQ(sprite.scaleX(), 1.2);
  EXPECT_DOUBLE_EQ(sprite.alpha(), 1);
}

// A cleaner whose job is done fades where it is let go and can no longer be taken; a cleaner
// disposed while its motor runs silences it.
TEST_F(Tools, AFinishedCleanerIsNotTakenAgainAndDisposingOneStopsItsMotor) {
  for (auto make : {maker<clinic::items::CleanerDrag>(), maker<clinic::items::CleanerDrag3>()}) {
    Ref<DragItem> drill = place(make());
    drill->startDrag(Point(0, 0));
    drill->startUsig();
    drill->stopUsig();
    runFor(0.1);
    bool running = false;
    for (const char* loop : {"D_graztukas02_sukasi", "D_graztukas01_sukasi"}) {
      auto* record = tools::utils::SoundManager::record(loop);
      running = running || (record && record->playing);
    }
    EXPECT_TRUE(running) << "the motor runs while held";
    drill->removeFromParent(true);
    for (const char* loop : {"D_graztukas02_sukasi", "D_graztukas02_grezia", "D_graztukas01_sukasi",
                             "D_graztukas01_balina"}) {
      auto* record = tools::utils::SoundManager::record(loop);
      EXPECT_FALSE(record && record->playing) << loop;
    }
  }
  Ref<DragItem> brush = place(maker<clinic::items::CleanerDrag2>()());
  brush->startDrag(Point(0, 0));
  runFor(0.5);
  brush->finished = true;
  brush->stopDrag();
  runFor(0.3);
  EXPECT_DOUBLE_EQ(brush->dragSprite->alpha(), 0);
  EXPECT_FALSE(brush->touchable());
  EXPECT_FALSE(hittable(*brush, Point(C(*brush).x, C(*brush).y)));
}

// Letting go of the lens or the otoscope hides the scene's magnified view; letting go of the
// inhaler stops its mist. Without them in the scene the release changes nothing.
TEST_F(Tools, TheTrayViewersPutTheirViewAwayAndTheInhalerStopsItsMist) {
  Scene& visit = patientScene();
  const std::string neutral = visit.child->face->currentEmotion;
  for (auto make : {maker<clinic::items::ZoomDrag>(), maker<clinic::items::OtoscopeDrag>(),
                    maker<clinic::items::InhalatorDrag>()}) {
    Ref<DragItem> tool = place(make());
    visit.toolsBehavior->itemDrop(tool.get());
    tool->removeFromParent(true);
  }
  visit.maskedDisplayObject = runtime::make<engine::extensions::PixelMaskDisplayObject>();
  visit.addChild(visit.maskedDisplayObject.get());
  visit.inhalatorPrt = runtime::make<tools::display::ParticleSystem>(
      clinic::particles::FoamParticle::staticClassInfo(), 0.05);
  for (auto make : {maker<clinic::items::ZoomDrag>(), maker<clinic::items::OtoscopeDrag>()}) {
    visit.maskedDisplayObject->setVisible(true);
    Ref<DragItem> lens = place(make());
    visit.toolsBehavior->itemDrop(lens.get());
    EXPECT_FALSE(visit.maskedDisplayObject->visible());
    lens->removeFromParent(true);
  }
  visit.inhalatorPrt->start();
  Ref<DragItem> inhaler = place(maker<clinic::items::InhalatorDrag>()());
  visit.toolsBehavior->itemDrop(inhaler.get());
  EXPECT_FALSE(visit.inhalatorPrt->started);
  EXPECT_EQ(visit.child->face->currentEmotion, neutral);
  visit.maskedDisplayObject->removeFromParent(true);
  visit.maskedDisplayObject = nullptr;
  visit.inhalatorPrt = nullptr;
}

// The bubbles of the cleaning tools: start values, growth to their size, then fading and
// shrinking by 0.3 a second once less than 0.4 s of life is left, leaving at scale 0.
TEST_F(Tools, EachBubbleKindGrowsToItsSizeThenFadesAndShrinksAway) {
  struct Bubble {
    const char* name;
    const runtime::ClassInfo& kind;
    const char* texture;
    double imageScale;
    double startScale, growth, size;
    bool moves, heldAtSize;
  };
  // clang-format off
  const Bubble bubbles[] = {
      {"foam", clinic::particles::FoamParticle::staticClassInfo(), "putos", 3,
       0.1, 0.4, 0.2, false, false},
      {"mouth spray", clinic::particles::MouthSprayParticle::staticClassInfo(), "putos2", 3,
       0.1, 0.4, 0.4, false, false},
      {"tooth dust", clinic::particles::ToothCleaningParticle::staticClassInfo(), "part_tooth", 1,
       0.4, 0.8, 0.2, true, false},
      {"caries crumb", clinic::particles::ToothCleaningParticle2::staticClassInfo(),
       "part_tooth_black", 1, 0.4, 0.3, 0.2, true, true},
  };
  // clang-format on
  constexpr double dt = 0.05;
  auto& pool = tools::pool::ObjectPool::instance();
  for (const Bubble& b : bubbles) {
    SCOPED_TRACE(b.name);
    pool.registerPool(b.kind);
    auto bubble = runtime::dynamicRef<clinic::particles::FoamParticle>(pool.getObj(b.kind));
    ASSERT_NE(bubble, nullptr);
    auto holder = runtime::make<engine::display::Sprite>();
    holder->addChild(bubble.get());
    auto* image = dynamic_cast<engine::display::Image*>(bubble->getChildAt(0));
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(testkit::isTexture(image->texture(), b.texture));
    EXPECT_DOUBLE_EQ(image->scaleX(), b.imageScale);
    EXPECT_DOUBLE_EQ(image->scaleY(), b.imageScale);
    EXPECT_DOUBLE_EQ(image->pivotX(), image->width() / b.imageScale / 2);
    EXPECT_DOUBLE_EQ(bubble->alpha(), 1);
    EXPECT_DOUBLE_EQ(bubble->scaleX(), b.startScale);
    EXPECT_DOUBLE_EQ(bubble->lifeTime(), 0.7);
    EXPECT_FALSE(bubble->touchable());
    if (b.moves) {
      EXPECT_GE(bubble->_speedX, -30);
      EXPECT_LT(bubble->_speedX, 30);
      EXPECT_GE(bubble->_speedY, -30);
      EXPECT_LT(bubble->_speedY, 120);
    } else {
      EXPECT_EQ(bubble->_speedX, 0);
      EXPECT_EQ(bubble->_speedY, 0);
    }
    // The Part's own steps, run beside the bubble.
    double scale = b.startScale, alpha = 1, life = 0.7, speedY = bubble->_speedY;
    bool grown = false;
    for (int step = 0; step < 200 && bubble->parent(); ++step) {
      const double y = bubble->y();
      bubble->update(dt);
      if (b.moves) {
        EXPECT_NEAR(bubble->y(), y + speedY * dt, 1e-9);
        speedY += 2;
      }
      if (!grown) scale += b.growth * dt;
      if (scale >= b.size) {
        grown = true;
        if (b.heldAtSize) scale = b.size;
      }
      if (life < 0.4) {
        alpha = std::max(0.0, alpha - dt);
        scale -= 0.3 * dt;
      }
      life -= dt;
      if (scale <= 0) {
        EXPECT_EQ(bubble->parent(), nullptr) << "leaves at scale 0";
        break;
      }
      ASSERT_EQ(bubble->parent(), holder.get()) << "step " << step;
      EXPECT_NEAR(bubble->scaleX(), scale, 1e-9) << "step " << step;
      EXPECT_NEAR(bubble->alpha(), alpha, 1e-9) << "step " << step;
    }
    EXPECT_EQ(bubble->parent(), nullptr);
  }
  // Pooled bubbles hold pictures of this run's engine.
  pool.purge();
}

// The syringe's graphic comes back opaque onto the tool's origin in 0.5 s; the lens puts its view
// parts away, those it has.
TEST_F(Tools, TheSyringeMovesToZeroAndTheLensDisposesItsView) {
  auto syringe = runtime::make<clinic::items::SyringeDrag>();
  place(syringe);
  auto& sprite = *syringe->dragSprite;
  sprite.setAlpha(0);
  sprite.setX(50);
  sprite.setY(-30);
  syringe->movetozero();
  runFor(0.25);
  EXPECT_GT(sprite.alpha(), 0);
  EXPECT_LT(sprite.alpha(), 1);
  runFor(0.3);
  EXPECT_DOUBLE_EQ(sprite.alpha(), 1);
  EXPECT_DOUBLE_EQ(sprite.x(), 0);
  EXPECT_DOUBLE_EQ(sprite.y(), 0);

  auto lens = runtime::make<clinic::items::ZoomDrag>();
  lens->disposeMask();  // nothing built yet
  lens->maskedDisplayObject = runtime::make<engine::extensions::PixelMaskDisplayObject>();
  lens->addChild(lens->maskedDisplayObject.get());
  lens->mask =
      runtime::make<engine::display::Image>(clinic::shell::Game::assets()->getTexture("zoom/lens"));
  lens->disposeMask();
  EXPECT_EQ(lens->maskedDisplayObject->parent(), nullptr);
  EXPECT_EQ(lens->numChildren(), 0);
}

}  // namespace
