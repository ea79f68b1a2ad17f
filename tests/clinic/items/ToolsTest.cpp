/*
 * Takes the clinic's tools through pick-up, use and put-back on the table of a running visit and
 * checks their geometry, pictures, sounds and the patient's reactions. Many tests are table
 * driven: a row gives a factory and the expected numbers, and one loop makes the tool, places it,
 * drags it, runs the engine for a stated time and compares. Sound counts come from a map that
 * keeps growing, so loops note its state before acting; levels and running loops are read from
 * SoundManager's records. The case-rule tests enter the visit anew for each row, lay the tool's
 * tip on a target and call the scene's move or drop handler directly. Timed effects are looked at
 * shortly before and shortly after their end, so both too fast and too slow a change fails.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "clinic/items/Bin.h"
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
#include "clinic/patient/Nose.h"
#include "clinic/patient/props/Tooth.h"
#include "clinic/scene/ToolsBehavior.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/Setup.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/extensions/PixelMaskDisplayObject.h"
#include "testkit/VisitKit.h"
#include "tools/display/ParticleSystem.h"
#include "tools/pool/ObjectPool.h"
#include "tools/utils/SoundManager.h"

namespace {

using clinic::items::DragItem;
using platform::geom::Point;
using runtime::Ref;

// Marks a table value that is not to be compared, or that must stay as it was. NaN is unequal even
// to itself, so the loops have to ask std::isnan; handed on to EXPECT_NEAR it would fail every
// time.
constexpr double kUnchanged = std::numeric_limits<double>::quiet_NaN();
// The X-ray case: its patient has the X-ray view the camera switches on.
constexpr int kRentgenStage = 2;
// The cold case: its patient's nose heals from the sea water.
constexpr int kColdStage = 3;

// The tools are taken up and let go directly, on the table of a running visit.
class Tools : public testkit::VisitTest {
 protected:
  // Sounds are counted from here on, after the visit has been entered. A test that enters another
  // stage and checks sounds calls countSounds again after enterByHook.
  void SetUp() override {
    VisitTest::SetUp();
    enterByHook("girl", kRentgenStage);
    countSounds();
  }
  // Puts the tool at (150, 150) and gives it a home at (30, 40). The two differ in both
  // coordinates, so a tool later found at (30, 40) has really gone home. The table only lends the
  // tool a place: callers keep the returned reference and take the tool off again themselves.
  Ref<DragItem> place(const Ref<DragItem>& tool) {
    tablo().addChild(tool.get());
    tool->setX(150);
    tool->setY(150);
    tool->setDefaultPosition(runtime::make<Point>(30, 40));
    return tool;
  }
  // Holds `tool` so that its working tip lies on the stage point `at`.
  void tipAt(DragItem& tool, const XY& at) {
    // Solves position + hitPoint * scale = target for the position, in the table's coordinates.
    // With scale 1, a tip at (10, 20) and a target at (200, 100), the tool goes to (190, 80).
    // Rotation of the tool itself is not considered. Call it after startDrag, because the tip
    // depends on the grab point.
    const Ref<Point> local = tablo().globalToLocal(Point(at.x, at.y));
    tool.setX(local->x - tool.hitPoint->x * tool.scaleX());
    tool.setY(local->y - tool.hitPoint->y * tool.scaleY());
  }
  // The stage points of the left sick ear's opening and of the first plaster slot.
  XY leftEarOpening() {
    return G(*clinic::patient::EarSick::of(patientScene().child->face->ausis_sick_left).hit, 0, 0);
  }
  XY firstPlasterSlot() {
    // Reads the first entry's holder and child as dynamic properties; the child's position is in
    // the holder's coordinates, so the holder does the conversion to the stage. The list must not
    // be empty, and a property of another type makes the reference cast throw std::bad_cast.
    auto& entry = *patientScene().toolsBehavior->plastersPositions.front();
    auto& holder = dynamic_cast<Object&>(*entry.getProperty("holder").asObject());
    auto& slot = dynamic_cast<Object&>(*entry.getProperty("child").asObject());
    return G(holder, slot.x(), slot.y());
  }
  // The level `name` was last played at.
  static double levelOf(const char* name) {
    // A sound without a record or channel reads as -1. No row expects that level, so the
    // comparison fails with a number instead of following a null pointer.
    auto* record = tools::utils::SoundManager::record(name);
    return record && record->chanel ? record->chanel->soundTransform()->volume() : -1;
  }
  static bool shows(const engine::display::Image& image, const char* texture) {
    return testkit::shows(&image, texture);
  }
  // The clip shows, frame by frame, the textures whose names begin with `prefix`.
  static void expectClip(const engine::display::MovieClip& clip, const char* prefix, double fps) {
    // Compares the clip with the textures the assets give for the prefix, in the same order. A
    // failed ASSERT leaves only this helper, not the calling test, but it does keep the loop from
    // running past the shorter of the two lists.
    const auto textures = clinic::shell::Game::assets()->getTextures(prefix);
    ASSERT_GT(textures.size(), 0u) << prefix;
    ASSERT_EQ(clip.numFrames(), static_cast<int>(textures.size())) << prefix;
    for (size_t i = 0; i < textures.size(); ++i) {
      EXPECT_TRUE(
          testkit::sameRegion(clip.getFrameTexture(static_cast<int>(i)).get(), textures[i].get()))
          << prefix << " " << i;
    }
    EXPECT_NEAR(clip.fps(), fps, 1e-9) << prefix;
  }
  static void expectPose(const engine::display::DisplayObject& object, double x, double y,
                         double rotation) {
    EXPECT_NEAR(object.x(), x, 1e-6);
    EXPECT_NEAR(object.y(), y, 1e-6);
    EXPECT_NEAR(object.rotation(), rotation, 1e-6);
  }
  // Pick-up sounds are named "..._paemimas".
  int pickUpSounds() const {
    // Adds up the counts of all pick-up sounds, whichever tool they belong to. An unchanged sum is
    // how a silent tool is shown to be silent, since it has no sound name of its own to look up.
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
  // A factory rather than a finished tool: the table is a namespace-scope constant, set up before
  // any test has started the engine, so the tool itself may only be made inside the test.
  std::function<Ref<DragItem>()> make;
  const char* type;
  const char* pickUpSound;  // null: none
  const char* putBackSound;
  double startScale, startRotation;  // NaN: no start pose
  double dx, dy;                     // NaN: the graphic does not move
  double scale, rotation;            // rotation NaN: unchanged
  double duration;
  double tipX, tipY;
  // True when the tool stops taking touches while it is held. After a put-back every row expects
  // it to be touchable again.
  bool untouchable;
  double fade;
  double homeScale;  // NaN: not checked
  bool backEase;
  // Where the graphic lands at home before it grows back: its offset and its rotation there.
  double landX = 0, landY = 0, homeRotation = 0;
  // Rows that end at backEase take these defaults. The cup gives only an offset of (50, 80), the
  // thermometer and the drills go on to a rotation, and the syringe goes on to the last value
  // because it lands at half size instead of 0.2.
  double landScale = 0.2;
};

// The name expected of tools that set no put-back sound of their own. Each row using it has a fade
// of 0, so it is compared with itemSound but its playing is not checked.
constexpr const char* kDefaultPutBack = "G_Stikline_ant_staliuko_01";

// Wraps the construction of a T so that tables can name a tool without making it. Each call of the
// returned function makes a new object; T must be default constructible and its reference must
// convert to one of DragItem.
template <class T>
std::function<Ref<DragItem>()> maker() {
  return [] { return Ref<DragItem>(runtime::make<T>()); };
}

// pi + 0.7 is 3.8416, past pi, so the same direction is written as 3.8416 - 6.2832 = -2.4416, the
// form in which the display object reports it. It has to stand before kTools, whose initialiser
// reads it.
const double kPiPlus07 = std::numbers::pi + 0.7 - 2 * std::numbers::pi;  // normalised
// To read a row, add the offsets to the grab point (10, 20). The spoon's -150 and 120 bring its
// graphic to (-140, 140), and its tip offsets of -170 and 100 put the hit point at (-160, 120). It
// reaches scale 1.2 after 0.4 s and fades for 0.3 s when let go.
const ToolRow kTools[] = {
    {"spoon", maker<clinic::items::SpoonDrag>(), "Spoon", "Bonkutete_su_pipete_paemimas",
     "Bonkutete_su_pipete_paemimas", kUnchanged, 0, -150, 120, 1.2, kUnchanged, 0.4, -170, 100,
     false, 0.3, 1, false},
    {"cup",
     maker<clinic::items::CupDrag>(),
     "Cup",
     "Puodukas_paemimas",
     "Puodukas_stalas",
     kUnchanged,
     0,
     -50,
     -75,
     1.2,
     -0.3,
     0.4,
     -50,
     -75,
     false,
     0.3,
     1,
     false,
     50,
     80},
    {"thermometer",
     maker<clinic::items::ThermometerDrag>(),
     "Thermometer",
     "Termometras_paemimas",
     "Termometras_stalas",
     kUnchanged,
     0,
     0,
     -20,
     1.2,
     kPiPlus07,
     0.4,
     134,
     98,
     true,
     0.2,
     1,
     false,
     0,
     0,
     std::numbers::pi},
    {"cream", maker<clinic::items::CreamDrag>(), "Cream", nullptr, kDefaultPutBack, kUnchanged, 0,
     0, 0, 1.2, kUnchanged, 0.2, 0, 0, true, 0, kUnchanged, false},
    {"plaster", maker<clinic::items::PlasterDarg>(), "plaster", nullptr, kDefaultPutBack,
     kUnchanged, 0, 0, -100, 1.5, kUnchanged, 0.2, 0, -50, true, 0, kUnchanged, false},
    {"syringe",
     maker<clinic::items::SyringeDrag>(),
     "syringe",
     "Svirkstas_paemimas",
     "Svirkstas_stalas",
     0.5,
     0,
     -150,
     50,
     1.0,
     -0.46,
     0.2,
     -150,
     50,
     true,
     0.2,
     1,
     false,
     0,
     0,
     0,
     0.5},
    {"seawater", maker<clinic::items::SeawaterDrag>(), "Seawater", "Bonkute_paemimas",
     "Dezute_stalas", kUnchanged, 0, 0, 0, 1.2, kUnchanged, 0.4, 4, -225, true, 0.2, 1, false},
    {"drill",
     maker<clinic::items::CleanerDrag>(),
     "cleaner",
     "Graztas_paemimas",
     "Graztas_stalas",
     kUnchanged,
     0,
     -75,
     -20,
     1.2,
     0.2,
     0.4,
     -95,
     -207,
     false,
     0.3,
     1,
     true,
     0,
     0,
     -1.23},
    {"brush", maker<clinic::items::CleanerDrag2>(), "cleaner2", "Sepetelis_paemimas",
     "Sepetelis_stalas", kUnchanged, 0, -20, -20, 1.2, -2.2, 0.4, -150, -115, false, 0.3, 1, true},
    {"whitening drill",
     maker<clinic::items::CleanerDrag3>(),
     "cleaner3",
     "Graztas_paemimas",
     "Graztas_stalas",
     kUnchanged,
     0,
     -95,
     -60,
     1.2,
     0,
     0.4,
     -150,
     -242,
     false,
     0.05,
     1,
     true,
     -40,
     -40,
     -1.23},
    {"pipette", maker<clinic::items::PipetteDrag>(), "Pipette", "Bonkutete_su_pipete_paemimas",
     "Bonkutete_su_pipete_paemimas", kUnchanged, 0, -50, 130, 1.2, 0.4, 0.4, -50, 150, false, 0.3,
     1, false},
    {"cotton pad", maker<clinic::items::CottonDrag2>(), "cotton2", "Dezute_paemimas",
     kDefaultPutBack, 0.5, 1.57, 0, -40, 1.3, 0, 0.2, 0, -40, true, 0, kUnchanged, false},
    {"cotton stick", maker<clinic::items::CottonDrag>(), "cotton", nullptr, kDefaultPutBack, 0.5,
     1.57, 0, -40, 1.3, 0, 0.2, 0, -40, true, 0, kUnchanged, false},
    {"napkin", maker<clinic::items::NapkinDarg>(), "Napkin", "BIntas_paemimas", kDefaultPutBack,
     kUnchanged, 0, 0, 0, 1.2, kUnchanged, 0.2, 4, -30, true, 0, kUnchanged, false},
    {"dentist napkin", maker<clinic::items::DentistNapkinDarg>(), "dentistNapkin", nullptr,
     kDefaultPutBack, kUnchanged, 0, 0, 0, 1.2, kUnchanged, 0.2, 4, -30, true, 0, kUnchanged,
     false},
    {"spray", maker<clinic::items::SprayDrag>(), "spray", "Bonkute_paemimas", "Bonkute_stalas",
     kUnchanged, 0, 0, 50, 1.2, kUnchanged, 0.4, -70, -205, true, 0, kUnchanged, false},
    {"throat spray", maker<clinic::items::Spray2Drag>(), "spray2", "Bonkute_paemimas",
     "Bonkute_stalas", kUnchanged, 0, 0, 50, 1.2, kUnchanged, 0.4, 54, -330, true, 0.2, 1, false},
    {"cast", maker<clinic::items::GypsDrag>(), "gyps", "BIntas_paemimas", "BIntas_stalas",
     kUnchanged, 0, -50, -75, 1.2, kUnchanged, 0.4, -50, -75, false, 0.3, 1, true},
    // The camera's tip is (5, 5) whatever the grab point.
    {"x-ray camera", maker<clinic::items::RentgenDrag>(), "rentgen", nullptr, kDefaultPutBack,
     kUnchanged, 0, kUnchanged, kUnchanged, 1.2, kUnchanged, 0.2, -5, -15, false, 0, kUnchanged,
     false},
};

TEST_F(Tools, EachToolIsTakenUpAndPutBackAsItsRowSays) {
  const Point grab(10, 20);
  for (const ToolRow& row : kTools) {
    SCOPED_TRACE(row.name);
    Ref<DragItem> tool = place(row.make());
    EXPECT_EQ(tool->type, row.type);
    EXPECT_EQ(tool->itemSound, row.putBackSound);
    auto& sprite = *tool->dragSprite;
    // Taken before the drag, because a row with NaN for an offset or a rotation expects the
    // graphic to keep exactly these values.
    const double x0 = sprite.x(), y0 = sprite.y(), rotation0 = sprite.rotation();
    // The counts carry over from the rows before, so only the difference made by this pick-up says
    // anything.
    const int picksBefore = pickUpSounds();
    const int pickBefore = row.pickUpSound ? sounds[row.pickUpSound] : 0;
    tool->startDrag(grab);
    // The start pose is applied at once by startDrag, so it has to be read before any time runs;
    // the growth changes it from the first frame on.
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
    // Four fifths of the way in, the graphic must still be short of its final size; 0.05 s after
    // the stated end it must have arrived. For a duration of 0.4 s these looks are at 0.32 s and
    // 0.45 s.
    runFor(row.duration * 0.8);
    EXPECT_LT(sprite.scaleX(), row.scale - 1e-3) << "still growing";
    runFor(row.duration * 0.2 + 0.05);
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
      // Stops just before the fade ends, for 0.3 s at 0.26 s, while the graphic is still partly
      // visible. The whitening drill's fade of 0.05 s leaves just 0.01 s, which the lower limit
      // also guarantees for anything shorter.
      runFor(std::max(row.fade - 0.04, 0.01));
      EXPECT_GT(sprite.alpha(), 0) << "still fading";
      // Goes on frame by frame, for at most 0.1 s, and halts on the frame in which the tool jumps
      // home. Running a fixed time instead could miss the small landing size, which starts to grow
      // right away. The x of 30 is the home given by place.
      for (int i = 0; i < 6 && tool->x() != 30; ++i) runFor(1.0 / 60);
      EXPECT_DOUBLE_EQ(tool->x(), 30);
      EXPECT_DOUBLE_EQ(tool->y(), 40);
      EXPECT_TRUE(tool->touchable());
      // It lands small, then grows back over 0.3 s.
      EXPECT_GE(sprite.scaleX(), row.landScale - 1e-9) << "lands small";
      EXPECT_LT(sprite.scaleX(), row.landScale + 0.1) << "lands small";
      EXPECT_NEAR(sprite.x(), row.landX, 5);
      EXPECT_NEAR(sprite.y(), row.landY, 5);
      EXPECT_NEAR(sprite.rotation(), row.homeRotation, 1e-6);
      // Follows the growth for 30 frames, half a second. growing ends as the number of the last
      // frame whose scale was not yet 1, so 18 frames mean 0.3 s; the tolerance of 0.04 s covers
      // the frame or two lost in finding the landing.
      double largest = 0;
      int growing = 0;
      for (int i = 0; i < 30; ++i) {
        runFor(1.0 / 60);
        largest = std::max(largest, sprite.scaleX());
        if (std::abs(sprite.scaleX() - 1) > 1e-6) growing = i + 1;
      }
      EXPECT_NEAR(growing / 60.0, 0.3, 0.04) << "grows back in 0.3 s";
      // Checked in both directions: a tool with the Back ease must pass 1, and one without it must
      // not. The margin of 0.001 keeps rounding from counting as overshoot.
      EXPECT_EQ(largest > 1.001, row.backEase) << "the Back ease overshoots";
      if (!std::isnan(row.homeScale)) {
        EXPECT_NEAR(sprite.scaleX(), row.homeScale, 1e-6);
      }
      EXPECT_NEAR(sprite.x(), 0, 1e-6);
      EXPECT_NEAR(sprite.y(), 0, 1e-6);
      EXPECT_NEAR(sprite.rotation(), row.homeRotation, 1e-6);
      EXPECT_EQ(sounds[row.putBackSound], putBefore + 1);
    }
    // Removes and disposes the tool, so that the next row finds the table without it.
    tool->removeFromParent(true);
  }
}

// The pictures each tool builds, where they stand in its graphic, and how the graphic stands.
TEST_F(Tools, EachToolBuildsItsPicturesWhereItsPartPutsThem) {
  using namespace clinic::items;
  using engine::display::DisplayObject;
  constexpr double any = kUnchanged;
  // One display object and the pose expected of it. The function fetches the object from the
  // finished tool, as a child by index, a named member or the graphic itself, so one loop can
  // check all of them.
  struct Look {
    const char* what;
    std::function<DisplayObject*(DragItem&)> of;
    const char* texture;  // null: not a picture of its own
    double x, y, rotation, scaleX, scaleY, alpha;
    int visible;  // -1: either
  };
  // Takes the graphic's child by its index, so a row also pins the order in which the parts are
  // stacked: a part inserted below another shifts the indices and its row fails.
  auto child = [](int i) { return [i](DragItem& d) { return d.dragSprite->getChildAt(i); }; };
  auto sprite = [](DragItem& d) -> DisplayObject* { return d.dragSprite.get(); };
  // Adapts a getter written for ThermometerDrag to the common signature. The reference cast throws
  // if the row is given another kind of tool.
  auto thermo = [](auto get) {
    return [get](DragItem& d) -> DisplayObject* { return get(dynamic_cast<ThermometerDrag&>(d)); };
  };
  struct ToolLooks {
    const char* name;
    std::function<Ref<DragItem>()> make;
    std::vector<Look> looks;
  };
  const double pi = std::numbers::pi;
  const ToolLooks tools[] = {
      {"thermometer",
       maker<ThermometerDrag>(),
       {{"graphic", sprite, nullptr, 0, 0, pi, 1, 1, 1, 1},
        {"blue glow", thermo([](auto& t) { return t.blue.get(); }), "thermometer/termo_blue",
         -188.67, -60.94, 0, 2, 2, 0, 1},
        {"red glow", thermo([](auto& t) { return t.red.get(); }), "thermometer/termo_red", -188.67,
         -60.94, 0, 2, 2, 0, 1},
        {"body", thermo([](auto& t) { return t.top->getChildAt(0); }), "thermometer/new_thermo",
         0, 0, 0, 1, 1, 1, 1},
        {"liquid", thermo([](auto& t) { return t.thermo_liq.get(); }), "thermometer/thermo_liq",
         -52, -8, 0, 1, any, 1, 1},
        {"scale", thermo([](auto& t) { return t.thermo_top.get(); }),
         "thermometer/new_thermo_padalos", 0, 0, 0, 1, 1, 1, 1},
        {"eyes", thermo([](auto& t) { return t.eyes.get(); }), "thermometer/new_thermo_eyes", 112.5,
         -30.47, 0, 1, 1, 0, 1},
        {"mouth", thermo([](auto& t) { return t.mouth.get(); }), "thermometer/new_thermo_mouth",
         -89.06, -26.95, 0, 1, 1, 0, 1}}},
      {"cup",
       maker<CupDrag>(),
       {{"back", child(0), "cup/back", -1, -18, 0, 1, 1, 1, 1},
        {"tea", child(1), "cup/tea", 14, 10, 0, 1, 1, 1, 1},
        {"cup", child(2), "cup/cup", 0, 0, 0, 1, 1, 1, 1}}},
      {"spoon",
       maker<SpoonDrag>(),
       {{"spoon", child(0), "drugs/spoon", -30, -125, 0, 1, 1, 1, 1},
        {"syrup", child(1), "drugs/liquid/spoon_lic0001", -27.64, -34.57, 0, 1.3, 1.3, 1, 1}}},
      {"sea water",
       maker<SeawaterDrag>(),
       {{"pump cap", child(0), "seawater/seawater_top", -2, 110, 0, 1, 1, 1, 1},
        {"bottle", child(1), "seawater/seawater_bottle", -2, 206, 0, 1, 1, 1, 1},
        {"mist", child(2), nullptr, 33, 109, 0, 1, 1, any, -1},
        {"cloud", child(3), "seawater/spray", 11, 27, 0, 1.3, 1.0, 0, -1}}},
      {"spray",
       maker<SprayDrag>(),
       {{"bottle", child(0), "spray/spray", 0, 0, 0, 0.9, 0.9, 1, 1},
        {"cloud", child(1), "seawater/spray", -75, -222, -1.0, 1.2, 1.2, 0, 1}}},
      {"throat spray",
       maker<Spray2Drag>(),
       {{"cloud", child(0), "seawater/spray", 53.44, -331.69, 0.36, 1.2, 1.2, 0, 1},
        {"bottle", child(1), "spray/spray2", 0, 0, 0, 0.9, 0.9, 1, 1}}},
      {"pipette",
       maker<PipetteDrag>(),
       {{"back", child(0), "pipette/pipette_back", 0, 0, 0, 1, 1, 1, 1},
        {"bulb", child(2), "pipette/pipette_top_1", 0, 0, 0, 1, 1, 1, 1},
        {"squeezed bulb", child(3), "pipette/pipette_top_3", 0, 0, 0, 1, 1, 1, 0},
        {"top", child(4), "pipette/pipette_top", 0, 0, 0, 1, 1, 1, 1},
        {"drops", child(5), nullptr, 24, 170, -0.4, 1, 1, 1, 1},
        {"fluid",
         [](DragItem& d) -> DisplayObject* { return dynamic_cast<PipetteDrag&>(d).fluid_img.get(); },
         "pipette/pipette_fluid", 8, 170, 0, 1, 1, 1, 1}}},
      {"napkin",
       maker<NapkinDarg>(),
       {{"graphic", sprite, nullptr, 0, 0, 0, 1, 1, 0, 1},
        {"napkin", child(0), "napkin/napkin", 0, 0, 0, 1, 1, 1, 1},
        {"grab area", [](DragItem& d) { return d.getChildAt(1); }, "kvd", -100.31, -85, 0, 11.89,
         9, 0, 1}}},
      {"dentist napkin",
       maker<DentistNapkinDarg>(),
       {{"graphic", sprite, nullptr, 0, 0, 0, 1, 1, 0, 1},
        {"napkin",
         [](DragItem& d) {
           // This napkin's picture sits one level deeper than the others: the graphic holds a
           // sprite, and the sprite holds the image.
           return dynamic_cast<engine::display::Sprite&>(*d.dragSprite->getChildAt(0))
               .getChildAt(0);
         },
         "dentistnapkin/dentistnapkin", 0, 0, 0, 1, 1, 1, 1}}},
      {"syringe",
       maker<SyringeDrag>(),
       {{"barrel", child(0), "syringe/syringe_back", 0, 0, 0, 1, 1, 1, 1},
        {"liquid", child(1), nullptr, 88, -23.5, 0, 1, 1, 1, 1},
        {"piece", child(2), "syringe/dent", -22.72, 0.5, 0, any, 1, 1, 0},
        {"plunger", child(3), "syringe/syringe_move", 174, -1, 0, 1, 1, 1, 1},
        {"front", child(4), "syringe/syringe_top", 83.13, -44.37, 0, 1, 1, 1, 1}}},
      {"drill",
       maker<CleanerDrag>(),
       {{"graphic", sprite, nullptr, 0, 0, -1.23, 1, 1, 1, 1},
        {"head", child(0), nullptr, 0, 21, 0, 1, 1, 1, 1},
        {"tube held", child(1), "cleaner/claenerTube", 98.44, 299.22, -0.46, 1, 1.4, 1, 0},
        {"tube at rest", child(2), "cleaner/claenerTube2", -63, 250.22, -0.2, 1, 1, 1, 1},
        {"body", child(3), "cleaner/cleaner", -19.53, -17.19, -0.35, 1, 1, 1, 1}}},
      {"whitening drill",
       maker<CleanerDrag3>(),
       {{"graphic", sprite, nullptr, 0, 0, -1.23, 1, 1, 1, 1},
        {"head", child(0), nullptr, 0, -24, 0, 0.7, 0.7, 1, 1},
        {"tube held", child(1), "cleaner/claenerTube", 90, 230.22, -0.2, 1, 1.4, 1, 0},
        {"tube at rest", child(2), "cleaner/claenerTube2", -63, 250.22, -0.2, 1, 1, 1, 1},
        {"body", child(3), nullptr, -0.53, -27, -0.3, 1, 1, 1, 1}}},
      {"brush", maker<CleanerDrag2>(), {{"brush", child(0), "cleaner/brush", 0, 0, 0, 1, 1, 1, 1}}},
      {"x-ray camera",
       maker<RentgenDrag>(),
       {{"graphic", sprite, nullptr, 0, 0, 0, 0.8, 0.8, 1, 1},
        {"screen", child(1), "rentgenttv", 0, 0, 0, 0.7, 0.7, 1, 1},
        {"handle", child(2), "rentgenttv_hand", -323, -91.5, 0, 0.7, 0.7, 1, 1}}},
      {"cast",
       maker<GypsDrag>(),
       {{"bandage", child(0), "bandage_gyps", 0, 0, 0, 1, 1, 1, 1}}},
      {"cotton pad",
       maker<CottonDrag2>(),
       {{"graphic", sprite, nullptr, 0, 0, 0, 1, 1, 0, 1},
        {"pad", child(0), "vatele", 0, 0, 0, 0.6, 0.6, 1, 1},
        {"dirt", child(1), "vatele_dirty", 0, 0, 0, 0.6, 0.6, 0, 1},
        {"touch area", [](DragItem& d) { return d.getChildAt(1); }, "kvd", -100, -60, 0, 13, 13, 0,
         1}}},
      {"cream",
       maker<CreamDrag>(),
       {{"tube", child(0), "pasta", 0, 0, 0, 1, 1, 1, 1},
        {"touch pad", [](DragItem& d) { return d.getChildAt(1); }, "kvd", -40, -20, 0, 4, 4, any,
         1}}},
  };
  for (const ToolLooks& tool : tools) {
    SCOPED_TRACE(tool.name);
    Ref<DragItem> made = tool.make();
    // The sprays grow in from their constructor.
    runFor(0.5);
    // One tool serves all of its rows, since they only look and change nothing.
    for (const Look& look : tool.looks) {
      SCOPED_TRACE(look.what);
      DisplayObject* object = look.of(*made);
      ASSERT_TRUE(object);
      if (look.texture) {
        EXPECT_TRUE(testkit::shows(object, look.texture));
      }
      // want, got and names share one index, so a failure can name the property. A wanted NaN is
      // skipped, for example the width scale of the thermometer's liquid.
      const double want[] = {look.x, look.y, look.rotation, look.scaleX, look.scaleY, look.alpha};
      const double got[] = {object->x(),      object->y(),      object->rotation(),
                            object->scaleX(), object->scaleY(), object->alpha()};
      const char* names[] = {"x", "y", "rotation", "scaleX", "scaleY", "alpha"};
      for (int i = 0; i < 6; ++i) {
        if (!std::isnan(want[i])) {
          EXPECT_NEAR(got[i], want[i], 1e-6) << names[i];
        }
      }
      if (look.visible >= 0) {
        EXPECT_EQ(object->visible(), look.visible == 1);
      }
    }
    // These tools were never put on the table, so there is no removal from a parent to dispose
    // them.
    made->dispose();
  }
  // The plaster box widens its grab area with an invisible pad.
  auto box = runtime::make<PlasterDarg>();
  ASSERT_EQ(box->numChildren(), 2);
  auto& pad = *box->getChildAt(1);
  EXPECT_TRUE(testkit::shows(&pad, "kvd"));
  // The pad reaches from -95 to 75, so it is not centred on the box. It shows nothing at alpha 0,
  // but still adds to the area that can be grabbed.
  EXPECT_DOUBLE_EQ(pad.width(), 170);
  EXPECT_DOUBLE_EQ(pad.height(), 150);
  EXPECT_DOUBLE_EQ(pad.x(), -95);
  EXPECT_DOUBLE_EQ(pad.alpha(), 0);
  box->dispose();
  // A new spray bottle grows in from 0.2 to 1 over 0.4 s, overshooting on the way.
  for (auto make : {maker<SprayDrag>(), maker<Spray2Drag>()}) {
    Ref<DragItem> bottle = make();
    auto& graphic = *bottle->dragSprite;
    // Read before any time runs: the bottle has its small size straight from the constructor,
    // without a pick-up.
    EXPECT_DOUBLE_EQ(graphic.scaleX(), 0.2);
    double largest = 0;
    // 26 frames are 0.43 s, just past the 0.4 s of growth. Index 17 is the 18th frame, 0.3 s in,
    // where the scale must not have settled yet; the largest value shows the overshoot and the
    // last one the final size.
    for (int i = 0; i < 26; ++i) {
      runFor(1.0 / 60);
      largest = std::max(largest, graphic.scaleX());
      if (i == 17) {
        EXPECT_GT(std::abs(graphic.scaleX() - 1), 1e-6) << "growing at 0.3 s";
      }
    }
    EXPECT_GT(largest, 1.001);
    EXPECT_NEAR(graphic.scaleX(), 1, 1e-9);
    bottle->dispose();
  }
}

// The bin stands on the table panel; its lid opens and closes in 0.08 s with its sounds; a
// thrown item arcs over the rim in 1 s, shrinking to a fifth and turning back by 3 radians, and
// drops behind the front wall half way.
TEST_F(Tools, TheBinStandsInItsPlaceAndOpensClosesAndSwallowsAsItsPartSays) {
  auto& bin = *tablo().bin;
  EXPECT_NEAR(bin.x(), -131.87, 1e-9);
  EXPECT_NEAR(bin.y(), -54.84, 1e-9);
  EXPECT_NEAR(bin.rotation(), -0.01, 1e-9);
  EXPECT_NEAR(bin.scaleX(), 0.51, 1e-9);
  EXPECT_NEAR(bin.scaleY(), 0.51, 1e-9);
  ASSERT_EQ(bin.numChildren(), 4);
  auto& back = dynamic_cast<engine::display::Image&>(*bin.getChildAt(0));
  EXPECT_TRUE(shows(back, "bin/bin_back"));
  EXPECT_TRUE(shows(*bin.bin, "bin/bin"));
  // Back wall, front wall, lid and tp, from the bottom up. The order matters to the throw further
  // down: an item is hidden by the front wall once its index is lower than the front wall's.
  EXPECT_EQ(bin.getChildAt(1), bin.bin.get());
  EXPECT_EQ(bin.getChildAt(2), bin.cap.get());
  EXPECT_EQ(bin.getChildAt(3), bin.tp.get());
  // Both walls take the pivot from the front wall's width, so they share one reference point and
  // stay aligned.
  for (auto* image : {&back, bin.bin.get()}) {
    EXPECT_DOUBLE_EQ(image->pivotX(), bin.bin->width() / 2);
    EXPECT_DOUBLE_EQ(image->pivotY(), 40);
  }
  auto& cap = *bin.cap;
  expectClip(cap, "bin/bin_cap_", 12);
  EXPECT_FALSE(cap.loop());
  EXPECT_EQ(cap.currentFrame(), 0);
  EXPECT_DOUBLE_EQ(cap.x(), -75);
  EXPECT_DOUBLE_EQ(cap.y(), -135);

  bin.onBinTap();
  EXPECT_EQ(sounds["P_deze_atsidaro"], 1);
  EXPECT_NEAR(levelOf("P_deze_atsidaro"), 0.7, 1e-9);
  // Looks at 0.05 s and 0.1 s, on either side of the 0.08 s the lid needs. Opening ends on frame
  // 2, and closing below brings it back to frame 0.
  runFor(0.05);
  EXPECT_LT(cap.currentFrame(), 2) << "still opening";
  runFor(0.05);
  EXPECT_EQ(cap.currentFrame(), 2);
  bin.onBinTap();
  EXPECT_EQ(sounds["P_deze_uzsidaro"], 1);
  EXPECT_NEAR(levelOf("P_deze_uzsidaro"), 0.7, 1e-9);
  runFor(0.1);
  EXPECT_EQ(cap.currentFrame(), 0);

  auto item = runtime::make<engine::display::Quad>(10, 10);
  // As a child of the bin the item has its position in the bin's own coordinates, the same ones
  // the arc is given in.
  bin.addChild(item.get());
  // Opens the lid for the throw, as the second opening sound shows; putInside then starts the
  // flight, and the lid closes by itself when that ends.
  bin.prepare();
  EXPECT_EQ(sounds["P_deze_atsidaro"], 2);
  bin.putInside(item.get());
  // The highest point of the arc from the bin's origin through (0, -200) to (0, 40).
  double expectedTop = 0;
  for (double t = 0; t <= 1; t += 1e-4) {
    // A quadratic curve that starts at 0, so its first term drops out, leaving 440 t * t - 400 t.
    // The lowest y, which is the highest point on screen, comes at t = 0.45 and is about -90.9.
    // The control point's -200 is never reached.
    expectedTop = std::min(expectedTop, 2 * t * (1 - t) * -200 + t * t * 40);
  }
  double top = 0;
  // 57 frames are 0.95 s. Frame 28 is at 0.47 s and frame 32 at 0.53 s, so the change of depth has
  // to fall between them, around the middle of the flight.
  for (int frame = 1; frame <= 57; ++frame) {
    runFor(1.0 / 60);
    top = std::min(top, item->y());
    const bool behindTheFront = bin.getChildIndex(item.get()) < bin.getChildIndex(bin.bin.get());
    if (frame == 28) {
      EXPECT_FALSE(behindTheFront) << "in front of the rim at 0.47 s";
    }
    if (frame == 32) {
      EXPECT_TRUE(behindTheFront) << "behind the front wall from 0.5 s";
    }
  }
  EXPECT_NEAR(top, expectedTop, 1);
  ASSERT_EQ(item->parent(), &bin) << "still falling at 0.95 s";
  EXPECT_NEAR(item->x(), 0, 1e-6);
  const double e = 1 - 2 * 0.05 * 0.05;  // Quad in-out at 0.95 s of 1 s
  // At 0.95 s the eased progress is 0.995, which gives -1.99 + 39.6 = 37.6 on the same curve. By
  // then the scale is about 0.204 and the rotation about -2.985, within the tolerances below.
  EXPECT_NEAR(item->y(), 2 * e * (1 - e) * -200 + e * e * 40, 0.5);
  EXPECT_NEAR(item->scaleX(), 0.2, 0.02);
  EXPECT_NEAR(item->rotation(), -3, 0.05);
  // This carries the flight to 1.05 s, past its end: the item has left the bin and the lid has
  // closed.
  runFor(0.1);
  EXPECT_EQ(item->parent(), nullptr);
  EXPECT_EQ(sounds["P_deze_uzsidaro"], 2);
}

// Each reading of the thermometer: the liquid's width, when it moves and for how long, its
// sound and level, and the glow that pulses meanwhile. The face shows from 2 s into the fever.
TEST_F(Tools, TheThermometerShowsEachReadingInItsTimeWithItsSoundAndGlow) {
  auto thermometer = runtime::make<clinic::items::ThermometerDrag>();
  place(thermometer);
  auto& t = *thermometer;
  // Times count from the call of setTemp. The glow runs on its own clock: in the fever row the
  // liquid stops after 0.2 + 4 = 4.2 s, while the glow pulses until 5 s.
  struct Reading {
    int id;
    double width, delay, duration;
    const char* sound;
    double level, soundDelay;
    bool red;  // else blue
    double pulses;
  };
  const Reading readings[] = {
      {1, 155, 0.2, 4, "K_termometras_up", 1.5, 0.5, true, 5},
      {2, 117, 0.8, 2, "K_termometras_down_01", 1, 0, false, 3},
      {3, 80, 0.8, 2, "K_termometras_down_02", 1, 0, false, 3},
      {4, 44, 0.8, 2, "K_termometras_down_03", 1, 0, false, 3},
      {5, 4, 0.8, 2, "K_termometras_down_03", 1, 0, false, 3},
  };
  EXPECT_DOUBLE_EQ(t.eyes->alpha(), 0);
  EXPECT_DOUBLE_EQ(t.mouth->alpha(), 0);
  for (const Reading& r : readings) {
    SCOPED_TRACE(r.id);
    // The start width is the end width of the reading before, so the rows build on each other and
    // their order matters: the second one shrinks from 155 to 117.
    const double before = t.thermo_liq->width();
    const int heard = sounds[r.sound];
    auto& glow = r.red ? *t.red : *t.blue;
    auto& other = r.red ? *t.blue : *t.red;
    t.setTemp(r.id);
    // Checks are collected with the moment they are due and run later in order of time, because
    // the order of these moments differs between readings. The lambdas refer to locals of this
    // round and are all used up before it ends.
    std::vector<std::pair<double, std::function<void()>>> checks = {
        {0.3, [&] { EXPECT_GT(glow.alpha(), 0.1) << "glowing"; }},
        {0.3, [&] { EXPECT_DOUBLE_EQ(other.alpha(), 0); }},
        {r.delay - 0.05, [&] { EXPECT_DOUBLE_EQ(t.thermo_liq->width(), before) << "waits"; }},
        {r.soundDelay + 0.05,
         [&] {
           EXPECT_EQ(sounds[r.sound], heard + 1);
           EXPECT_NEAR(levelOf(r.sound), r.level, 1e-9);
         }},
        {r.delay + r.duration * 0.85,
         [&] {
           // At 85 % of the movement more than 1 % of the way must still be open. From 155 to 117
           // the way is 38, so the liquid has to be at least 0.38 short of its goal.
           EXPECT_GT(std::abs(t.thermo_liq->width() - r.width), 0.01 * std::abs(before - r.width))
               << "still moving";
         }},
        {r.delay + r.duration + 0.05, [&] { EXPECT_NEAR(t.thermo_liq->width(), r.width, 1e-6); }},
        {r.pulses - 0.3, [&] { EXPECT_GT(glow.alpha(), 0.4) << "still pulsing"; }},
        {r.pulses + 0.05, [&] { EXPECT_DOUBLE_EQ(glow.alpha(), 0); }},
    };
    // Only a delayed sound can be looked for too early; without a delay this check would be due at
    // -0.05 s.
    if (r.soundDelay > 0) {
      checks.push_back({r.soundDelay - 0.05, [&] { EXPECT_EQ(sounds[r.sound], heard); }});
    }
    if (r.id == 1) {
      checks.push_back({1.95, [&] { EXPECT_DOUBLE_EQ(t.eyes->alpha(), 0); }});
      checks.push_back({2.25, [&] {
                          EXPECT_DOUBLE_EQ(t.eyes->alpha(), 1);
                          EXPECT_DOUBLE_EQ(t.mouth->alpha(), 1);
                        }});
    }
    // Running the checks needs ascending times, or the waits between them would be negative. The
    // stable sort keeps checks due at the same moment, such as the two at 0.3 s, in the order
    // written.
    std::stable_sort(checks.begin(), checks.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    double now = 0;
    for (const auto& [at, check] : checks) {
      runFor(at - now);
      now = at;
      check();
    }
  }
  const double width = t.thermo_liq->width();
  // Numbers outside 1 to 5 leave the liquid alone. The 3 s wait is longer than the 2.8 s a cooling
  // reading takes, so a late movement of that kind would show too.
  t.setTemp(6);
  t.setTemp(0);
  runFor(3);
  EXPECT_DOUBLE_EQ(t.thermo_liq->width(), width);
}

// The plaster box's five colours, in turn: the peel loop, the clip with its frame rate and rest
// frame, and the picture of the plaster it sticks.
TEST_F(Tools, EachPlasterColourPeelsWithItsLoopAndSticksItsPicture) {
  struct Colour {
    const char* sound;
    const char* clip;
    double fps;
    int restFrame;
    const char* stuck;
  };
  const Colour colours[] = {
      {"P_pleistriukas_geltonas", "plastersbox/geltonas", 8, 1, "plastersbox/geltonas2"},
      {"P_pleistriukas_melynas", "plastersbox/melynas", 9, 2, "plastersbox/melynas3"},
      {"P_pleistriukas_purpurinis", "plastersbox/ruzavas", 9, 2, "plastersbox/ruzavas3"},
      {"P_pleistriukas_tamsei_melynas", "plastersbox/violetas", 9, 2, "plastersbox/violetas3"},
      {"P_pleistriukas_zalias", "plastersbox/zalias", 2, 1, "plastersbox/zalias2"},
  };
  using clinic::items::PlasterDarg;
  auto box = runtime::make<PlasterDarg>();
  place(box);
  // The colour belongs to the class, not to the box, so tests run earlier may have moved it on.
  // The loop therefore starts from whatever colour is current instead of expecting the first.
  int previous = PlasterDarg::colour().id;
  // Six rounds see all five colours and the step back to the first one, wherever the loop starts.
  for (int i = 0; i < 6; ++i) {
    const int id = PlasterDarg::colour().id;
    SCOPED_TRACE(id);
    if (i > 0) {
      // Ids run from 1 to 5: 3 % 5 + 1 is 4, and 5 % 5 + 1 wraps round to 1.
      EXPECT_EQ(id, previous % 5 + 1) << "the next colour, yellow after green";
    }
    previous = id;
    ASSERT_GE(id, 1);
    ASSERT_LE(id, 5);
    // The ids start at 1 and the table at 0; the two assertions above keep the index inside it.
    const Colour& c = colours[id - 1];
    EXPECT_EQ(box->sound, c.sound);
    EXPECT_EQ(PlasterDarg::colour().texture, c.stuck);
    expectClip(*box->mc, c.clip, c.fps);
    EXPECT_EQ(box->mc->currentFrame(), c.restFrame);
    box->startDrag(Point(0, 0));
    auto* loop = tools::utils::SoundManager::record(c.sound);
    ASSERT_TRUE(loop && loop->chanel);
    EXPECT_TRUE(loop->playing);
    EXPECT_NEAR(loop->chanel->soundTransform()->volume(), 1, 1e-9);
    // The peel loop sounds only while the box is held. The second wait, after the release, gives
    // the box time to finish before the next round reads the new colour.
    runFor(0.3);
    box->stopDrag();
    EXPECT_FALSE(loop->playing);
    runFor(0.3);
  }
}

// What each tool shows and plays in its own use: one row per use, with the sounds and levels
// heard after it, and the pictures it leaves.
TEST_F(Tools, EachToolsOwnUseShowsItsPicturesAndPlaysItsSounds) {
  using namespace clinic::items;
  struct Heard {
    const char* name;
    double level;
  };
  // The loop runs use, then compares heard at once, then calls check. So use must last until its
  // sounds have started, and check goes on from the moment at which use ended; its times add to
  // those already run.
  struct UseRow {
    const char* name;
    std::function<Ref<DragItem>()> make;
    std::function<void(DragItem&)> use;
    std::vector<Heard> heard;
    std::function<void(DragItem&)> check;
    // Rows leave this out unless they need another patient than the fixture's.
    int stage = kRentgenStage;
  };
  // Looks the face up on each call, because entering another stage changes the patient and a
  // stored reference would go stale.
  auto emotion = [this] { return patientScene().child->face->currentEmotion; };
  const UseRow rows[] = {
      {"drill idles while held and drills on a tooth",
       maker<CleanerDrag>(),
       [](DragItem& d) { d.startDrag(Point(0, 0)); },
       {{"D_graztukas02_sukasi", 1}},
       [](DragItem& d) {
         // Working and idling are two loops that take turns: starting on a tooth silences the idle
         // loop and stopping brings it back. The sounds listed in the row have been compared
         // before this, while the drill was only held.
         d.startUsig();
         auto* drilling = tools::utils::SoundManager::record("D_graztukas02_grezia");
         ASSERT_TRUE(drilling && drilling->chanel);
         EXPECT_NEAR(drilling->chanel->soundTransform()->volume(), 1, 1e-9);
         EXPECT_FALSE(tools::utils::SoundManager::record("D_graztukas02_sukasi")->playing);
         d.stopUsig();
         EXPECT_TRUE(tools::utils::SoundManager::record("D_graztukas02_sukasi")->playing);
         EXPECT_FALSE(drilling->playing);
       }},
      {"whitening drill lights its eye and idles after its first stop",
       maker<CleanerDrag3>(),
       [](DragItem& d) {
         d.startDrag(Point(0, 0));
         // The record may not exist at all if the loop has not been played yet, so a null counts
         // as silent.
         auto* idle = tools::utils::SoundManager::record("D_graztukas01_sukasi");
         EXPECT_FALSE(idle && idle->playing) << "no idle loop at the pick-up";
         d.startUsig();
         EXPECT_TRUE(dynamic_cast<CleanerDrag3&>(d).kotasEye->visible());
         d.stopUsig();
       },
       {{"D_graztukas01_balina", 1.7}, {"D_graztukas01_sukasi", 1.7}},
       [](DragItem& d) {
         auto& drill = dynamic_cast<CleanerDrag3&>(d);
         EXPECT_FALSE(drill.kotasEye->visible());
         EXPECT_TRUE(shows(*drill.kotasEye, "cleaner/cleaner_eye"));
         expectClip(*drill.head, "cleaner/headtt/graztas", 24);
         EXPECT_TRUE(drill.head->isPlaying());
       }},
      {"x-ray camera switches on at its first pick-up",
       maker<RentgenDrag>(),
       [this](DragItem& d) {
         auto& camera = dynamic_cast<RentgenDrag&>(d);
         expectClip(*camera.tvani, "tv/tv", 25);
         EXPECT_DOUBLE_EQ(camera.tvani->scaleX(), 1.3);
         EXPECT_DOUBLE_EQ(camera.tvani->x(), -36);
         EXPECT_DOUBLE_EQ(camera.tvani->y(), -31);
         d.startDrag(Point(0, 0));
         // Use ends 0.25 s after the pick-up, once the sound due at 0.2 s has been heard; the look
         // at 0.15 s makes sure it was not early.
         runFor(0.15);
         EXPECT_EQ(sounds["R_isijungia_rengenas"], 0) << "heard from 0.2 s";
         runFor(0.1);
       },
       {{"R_isijungia_rengenas", 1}},
       [this](DragItem& d) {
         auto& camera = dynamic_cast<RentgenDrag&>(d);
         ASSERT_TRUE(camera.tvani);
         // Counted from the pick-up, these looks are at 0.45 s and 0.75 s, on either side of the
         // fade between 0.5 s and 0.7 s. Afterwards the clip may be null or merely off the stage;
         // either counts as gone.
         runFor(0.2);
         EXPECT_GT(camera.tvani->alpha(), 0.9) << "shown until 0.5 s";
         runFor(0.3);
         EXPECT_FALSE(camera.tvani && camera.tvani->parent()) << "gone after 0.7 s";
         const int heard = sounds["R_isijungia_rengenas"];
         d.startDrag(Point(0, 0));
         runFor(0.3);
         EXPECT_EQ(sounds["R_isijungia_rengenas"], heard) << "once only";
       }},
      {"arm cast",
       maker<GypsDrag>(),
       [](DragItem& d) {
         EXPECT_TRUE(shows(*dynamic_cast<GypsDrag&>(d).bandage, "bandage_gyps"));
         d.startDrag(Point(0, 0));
       },
       {},
       [this](DragItem& d) {
         auto& cast = dynamic_cast<GypsDrag&>(d);
         EXPECT_TRUE(shows(*cast.bandage, "gyps"));
         d.stopDrag();
         runFor(0.4);
         EXPECT_TRUE(shows(*cast.bandage, "bandage_gyps"));
       }},
      {"leg cast",
       maker<GypsDrag>(),
       [](DragItem& d) {
         // A global setting that decides which cast is picked up. It is set only around startDrag
         // and put back straight away, so the rows that follow keep the usual choice; the checks
         // below show that the held cast keeps the one it was given.
         clinic::shell::Setup::values().isAfro = true;
         d.startDrag(Point(10, 20));
         clinic::shell::Setup::values().isAfro = false;
       },
       {},
       [this](DragItem& d) {
         EXPECT_TRUE(shows(*dynamic_cast<GypsDrag&>(d).bandage, "broken_leg_bintas_e"));
         // This cast has its own geometry: the tip is 5 left of and 20 above the grab point, and
         // the graphic settles at scale 0.8, where the arm cast has offsets of -50 and -75 and
         // scale 1.2.
         EXPECT_DOUBLE_EQ(d.hitPoint->x, 10 - 5);
         EXPECT_DOUBLE_EQ(d.hitPoint->y, 20 - 20);
         runFor(0.45);
         EXPECT_NEAR(d.dragSprite->scaleX(), 0.8, 1e-6);
         EXPECT_NEAR(d.dragSprite->x(), 10 - 5, 1e-6);
         EXPECT_NEAR(d.dragSprite->y(), 20 - 85, 1e-6);
       }},
      {"spray presses its bottle",
       maker<SprayDrag>(),
       [](DragItem& d) { d.startUsig(); },
       {},
       [this](DragItem& d) {
         // Both spray bottles are handled through their common type Spray, which holds the bottle
         // picture and the cloud.
         auto& spray = dynamic_cast<Spray&>(d);
         EXPECT_TRUE(shows(*spray.bottle, "spray/flakonelis2"));
         EXPECT_TRUE(shows(*spray.spray, "seawater/spray"));
         runFor(0.12);
         EXPECT_DOUBLE_EQ(spray.spray->alpha(), 1);
         d.stopUsig();
         EXPECT_TRUE(shows(*spray.bottle, "spray/spray"));
         EXPECT_DOUBLE_EQ(spray.spray->alpha(), 0);
       }},
      {"throat spray presses its bottle",
       maker<Spray2Drag>(),
       [](DragItem& d) { d.startUsig(); },
       {},
       [](DragItem& d) {
         auto& spray = dynamic_cast<Spray&>(d);
         EXPECT_TRUE(shows(*spray.bottle, "spray/spray2_c"));
         d.stopUsig();
         EXPECT_TRUE(shows(*spray.bottle, "spray/spray2"));
       }},
      {"pipette lets a drop fall at a tap",
       maker<PipetteDrag>(),
       [this](DragItem& d) {
         auto& pipette = dynamic_cast<PipetteDrag&>(d);
         pipette.fill();
         // The fluid rises from 170 to 95, so a smaller y means a fuller pipette. At 0.35 s it
         // must be on its way and at 0.45 s exactly there. Only then does the tap follow.
         runFor(0.35);
         EXPECT_LT(pipette.fluid_img->y(), 170);
         EXPECT_GT(pipette.fluid_img->y(), 95) << "filling for 0.4 s";
         runFor(0.1);
         EXPECT_DOUBLE_EQ(pipette.fluid_img->y(), 95);
         pipette.onTap();
       },
       {{"Lasiukas_02", 1}},
       [this, emotion](DragItem& d) {
         auto& pipette = dynamic_cast<PipetteDrag&>(d);
         EXPECT_TRUE(pipette.pipt3->visible());
         EXPECT_FALSE(pipette.pipt1->visible());
         // The drop takes effect between 0.15 s and 0.25 s after the tap: the fluid sinks from 95
         // to 110 and the patient reacts. The leading space is part of the expression's name, and
         // the comparison needs it.
         runFor(0.15);
         EXPECT_NE(emotion(), " E_Lasina_i_ausi");
         runFor(0.1);
         EXPECT_DOUBLE_EQ(pipette.fluid_img->y(), 110);
         EXPECT_EQ(emotion(), " E_Lasina_i_ausi");
         pipette.onRelease();
         EXPECT_TRUE(pipette.pipt1->visible());
       }},
      {"tea cup drains in 5 s",
       maker<CupDrag>(),
       [](DragItem& d) { dynamic_cast<CupDrag&>(d).drink(); },
       {{"geria_arbata", 1}},
       [this, emotion](DragItem& d) {
         auto& cup = dynamic_cast<CupDrag&>(d);
         // Looks at 4.8 s and 5.1 s, on either side of the 5 s the cup takes to drain. The tea
         // turns and shifts inside the cup while the cup itself tips to -1.
         runFor(4.8);
         EXPECT_GT(cup.dragSprite->rotation(), -1 + 1e-3) << "still tipping";
         runFor(0.3);
         EXPECT_NEAR(cup.dragSprite->rotation(), -1, 1e-6);
         EXPECT_NEAR(cup.tea->rotation(), 1.2, 1e-6);
         EXPECT_NEAR(cup.tea->x(), 25, 1e-6);
         EXPECT_NEAR(cup.tea->y(), 25, 1e-6);
         cup.stopDrink();
         EXPECT_EQ(emotion(), "adsidusta");
         // The drinking loop is not cut off at once by stopDrink, so the silence is checked 0.65 s
         // later.
         runFor(0.65);
         EXPECT_FALSE(tools::utils::SoundManager::record("geria_arbata")->playing);
       }},
      {"syrup spoon empties in 1.5 s",
       maker<SpoonDrag>(),
       [](DragItem& d) { dynamic_cast<SpoonDrag&>(d).emptySpoon(); },
       {{"geria_arbata", 1}},
       [this, emotion](DragItem& d) {
         auto& spoon = dynamic_cast<SpoonDrag&>(d);
         EXPECT_DOUBLE_EQ(spoon.liq->scaleX(), 1.3);
         // Looks at 1.4 s and 1.55 s, around the end at 1.5 s. The spoon counts as full until the
         // syrup has shrunk from 1.3 to 0.3, not from the moment it starts to empty.
         runFor(1.4);
         EXPECT_TRUE(spoon.full);
         runFor(0.15);
         EXPECT_FALSE(spoon.full);
         EXPECT_NEAR(spoon.liq->scaleX(), 0.3, 1e-6);
         spoon.stop();
         EXPECT_EQ(emotion(), "adsidusta");
       }},
      {"syringe's plunger pushed in to its end",
       maker<SyringeDrag>(),
       [this, emotion](DragItem& d) {
         auto& syringe = dynamic_cast<SyringeDrag&>(d);
         // On top of everything, as in the open mouth.
         game().addChild(&d);
         d.setX(60);
         d.setY(240);
         syringe.initSecontAction();
         // The stage images of the graphic's points (0, 0) and (1, 0). Their difference is one
         // unit along the plunger's axis with the graphic's rotation and scale included, so the
         // finger can follow the axis without any angle being worked out.
         const XY o = G(*d.dragSprite, 0, 0), x1 = G(*d.dragSprite, 1, 0);
         const XY start = xy(touchPoint(*syringe.mov));
         down(start);
         for (int i = 1; i <= 6; ++i) {
           // Pushes against the axis in six steps of 20 units. The plunger stands at 174 in its
           // graphic, and 120 units would bring it to 54; the check expects 69, so the push goes
           // on past the stop.
           const double along = 120.0 * i / 6;
           move(XY{start.x + (o.x - x1.x) * along, start.y + (o.y - x1.y) * along});
           // The wince has to come with the first step of the push, not with its end.
           if (i == 1) {
             EXPECT_EQ(emotion(), "D_SUSIRAUKUSI");
           }
         }
         up(XY{start.x + (o.x - x1.x) * 120, start.y + (o.y - x1.y) * 120});
       },
       {{"Svirkstas_baige_leisti", 1}},
       [this](DragItem& d) {
         EXPECT_DOUBLE_EQ(dynamic_cast<SyringeDrag&>(d).mov->x(), 69);
         // The emptied syringe fades for 0.5 s and then leaves by itself: still there at 0.4 s,
         // gone at 0.55 s.
         runFor(0.4);
         EXPECT_TRUE(d.parent()) << "fading for 0.5 s";
         runFor(0.15);
         EXPECT_FALSE(d.parent());
       }},
      {"napkin shivers by 3 at the nose and opens the bin 0.5 s later",
       maker<NapkinDarg>(),
       [this](DragItem& d) {
         // The test put the napkin down itself, so it also names the table. That table's bin is
         // the one the napkin has to open and end up in.
         d.table = Ref<clinic::table::Table>(&tablo());
         d.startDrag(Point(10, 20));
         runFor(0.25);
         dynamic_cast<NapkinDarg&>(d).pusti();
       },
       {},
       [this](DragItem& d) {
         // The graphic rests on the grab x of 10, and the shiver is measured from there. The
         // frames are sampled one by one because the swing changes sides; 15 of them are 0.25 s,
         // after which it must stand on 10 exactly.
         double widest = 0;
         for (int i = 0; i < 15; ++i) {
           runFor(1.0 / 60);
           widest = std::max(widest, std::abs(d.dragSprite->x() - 10));
         }
         EXPECT_GT(widest, 2.5);
         EXPECT_LE(widest, 3 + 1e-9);
         EXPECT_DOUBLE_EQ(d.dragSprite->x(), 10);
         auto& bin = *tablo().bin;
         EXPECT_FALSE(bin.isOpen);
         // With the 0.25 s above this is 0.55 s after pusti, just past the moment the bin opens.
         // Only with the bin open does letting go throw the napkin into it.
         runFor(0.3);
         EXPECT_TRUE(bin.isOpen) << "from 0.5 s";
         EXPECT_EQ(sounds["P_deze_atsidaro"], 1);
         d.stopDrag();
         EXPECT_EQ(d.parent(), &bin) << "thrown into the bin";
       }},
      {"cup keeps its tea level when picked up and resets it at home",
       maker<CupDrag>(),
       [](DragItem& d) { d.startDrag(Point(0, 0)); },
       {},
       [this](DragItem& d) {
         auto& tea = *dynamic_cast<CupDrag&>(d).tea;
         // The tea turns by 0.3 while the cup turns by -0.3, which keeps its surface level. The
         // put-back then has to return it to the pose it was built with, (14, 10) without
         // rotation.
         runFor(0.3);
         EXPECT_LT(tea.rotation(), 0.3 - 1e-3) << "turning for 0.4 s";
         runFor(0.15);
         expectPose(tea, 6, 2, 0.3);
         d.stopDrag();
         runFor(0.35);
         expectPose(tea, 14, 10, 0);
       }},
      {"syringe's piece grows out of it",
       maker<SyringeDrag>(),
       [](DragItem& d) { dynamic_cast<SyringeDrag&>(d).moveDent(); },
       {},
       [this](DragItem& d) {
         auto& dent = *dynamic_cast<SyringeDrag&>(d).dent;
         EXPECT_TRUE(dent.visible());
         EXPECT_DOUBLE_EQ(dent.x(), 0);
         runFor(0.15);
         EXPECT_LT(dent.width(), 10 - 1e-3);
         runFor(0.1);
         EXPECT_NEAR(dent.width(), 10, 1e-6);
       }},
      {"cream hides at home after every drop",
       maker<CreamDrag>(),
       [](DragItem& d) {
         d.startDrag(Point(0, 0));
         d.stopDrag();
       },
       {},
       [this](DragItem& d) {
         // The cream becomes invisible only when its fade is over, but by then everything else is
         // already reset: home position, full scale, opaque and touchable. Making it visible is
         // all that is needed to offer it again.
         runFor(0.15);
         EXPECT_TRUE(d.visible()) << "fading for 0.2 s";
         runFor(0.1);
         EXPECT_FALSE(d.visible());
         EXPECT_DOUBLE_EQ(d.x(), 30);
         EXPECT_DOUBLE_EQ(d.y(), 40);
         EXPECT_DOUBLE_EQ(d.dragSprite->scaleX(), 1);
         EXPECT_DOUBLE_EQ(d.dragSprite->alpha(), 1);
         EXPECT_TRUE(d.touchable());
       }},
      // Last: the cold case's nose takes the bottle.
      {"sea water sprays once at a tap",
       maker<SeawaterDrag>(),
       [this](DragItem& d) {
         auto& bottle = dynamic_cast<SeawaterDrag&>(d);
         EXPECT_DOUBLE_EQ(bottle.top->y(), 110);
         patientScene().child->face->nose->putSeawater(&bottle);
         // The bottle takes some time to reach the nostril and only then becomes active; the tap
         // has to wait for that.
         runUntil([&] { return bottle.active; }, 1, "the bottle in the nostril");
         bottle.onTaphandler();
       },
       {{"K_purskiklis_trumpas", 1}},
       [this](DragItem& d) {
         auto& bottle = dynamic_cast<SeawaterDrag&>(d);
         // Counted from the tap, the looks are at 0.1, 0.25, 0.35 and 1.25 s: the cap on its way
         // from 110 to 120, the cap down with the mist out, the mist hidden again, and the cap
         // back up.
         runFor(0.1);
         EXPECT_LT(bottle.top->y(), 120) << "pressing";
         runFor(0.15);
         EXPECT_DOUBLE_EQ(bottle.top->y(), 120);
         EXPECT_DOUBLE_EQ(bottle.spray->y(), 60);
         EXPECT_TRUE(bottle.spray->visible());
         runFor(0.1);
         EXPECT_FALSE(bottle.spray->visible()) << "hidden at 0.3 s";
         runFor(0.9);
         EXPECT_DOUBLE_EQ(bottle.top->y(), 110) << "released from 1 s";
       },
       kColdStage},
  };
  for (const UseRow& row : rows) {
    SCOPED_TRACE(row.name);
    // This compares with the fixture's stage, not with the one entered last. A row of the usual
    // stage placed after the cold one would therefore still run with the cold patient.
    if (row.stage != kRentgenStage) {
      enterByHook("girl", row.stage);
      countSounds();
    }
    Ref<DragItem> tool = place(row.make());
    // Lets a new spray bottle finish growing in, so its own animation does not mix with what the
    // row does.
    runFor(0.5);
    // A full copy of the counts. Reading it with [] adds a 0 for a sound that has not been heard
    // yet, which is the right starting value.
    std::map<std::string, int> before = sounds;
    row.use(*tool);
    for (const Heard& h : row.heard) {
      EXPECT_GT(sounds[h.name], before[h.name]) << h.name;
      EXPECT_NEAR(levelOf(h.name), h.level, 1e-9) << h.name;
    }
    row.check(*tool);
    // Leaves time for the animations and fades that the use has started before the tool is
    // disposed.
    runFor(1);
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
  // One tool at work on one target. onRelease tells whether the rule answers to the drop or to the
  // move, and loop marks sounds that must run on until the drop.
  struct WorkRow {
    const char* name;
    int stage;  // ear 0, splinters 1, X-ray 2, cold 3, dentist 4
    std::function<Ref<DragItem>()> make;
    // Readies the case and gives the stage point the working tip is put on.
    std::function<XY()> target;
    bool onRelease;
    std::vector<Heard> heard;
  };
  // Evaluated on each call, since every row enters a new visit with its own patient.
  auto face = [this]() -> clinic::patient::Face& { return *patientScene().child->face; };
  auto mouthArea = [&] { return G(*face().hitArea1, 0, 0); };
  // The throat can only be aimed at once the mouth is open, so the target function opens it and
  // waits. Getting a target may therefore change the scene and let time pass.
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
    // Aims the tip 10 left of and 5 above the point, so that the rule's own offset lands exactly
    // on it. The member pointer lets one function serve both the beeper and the lungs.
    return [this, point] {
      auto& view = *patientScene().child->body_rentgen;
      const auto& area = *(view.*point);
      return G(view, area.x() - 10, area.y() - 5);
    };
  };
  // The open mouth's first tooth; `carious`: the first that needs whitening.
  auto tooth = [&](bool carious) {
    // Opens the mouth with a tap on the cheek and waits 1.7 s for it. Entries that are not teeth
    // give a null from the pointer cast and are skipped. For whitening the aim is the middle of
    // the whole tooth, otherwise that of its first child. If no tooth fits, it throws, so the row
    // cannot go on with a meaningless point.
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
    // A new visit for each row, so no target is already treated or used up by the row before.
    Scene& visit = enterByHook("girl", row.stage);
    countSounds();
    // Worked out before the tool exists: opening the mouth takes a tap and some time, which should
    // not happen with a tool in hand.
    const XY target = row.target();
    Ref<DragItem> tool = place(row.make());
    tool->startDrag(Point(0, 0));
    // Longer than the slowest pick-up, 0.4 s, so the tool is at rest in the hand when it is moved
    // onto the target.
    runFor(0.5);
    const std::map<std::string, int> before = sounds;
    // True once each of the row's sounds has been played more often than before. The copy is
    // const, so a sound missing from it is looked up with find and counts as 0.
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
        // Reports the silent sound and goes on to the next; reading its level would follow a null
        // pointer.
        ADD_FAILURE() << h.name << " is not heard";
        continue;
      }
      EXPECT_NEAR(record->chanel->soundTransform()->volume(), h.level, 1e-6) << h.name;
      if (h.loop) {
        EXPECT_TRUE(record->playing) << h.name << " sounds while the tool works";
      }
    }
    // Rows that work on the release have been dropped already, and a second drop would run the
    // rule twice.
    if (!row.onRelease) visit.itemDrop(tool.get());
    runFor(0.4);
    for (const Heard& h : row.heard) {
      auto* record = tools::utils::SoundManager::record(h.name);
      if (h.loop && record) {
        // The stop is given 0.4 s after the drop. One-shots are left out here, because they may
        // end whenever they are over.
        EXPECT_FALSE(record->playing) << h.name << " stops on release";
      }
    }
    tool->removeFromParent(true);
  }
}

// The expressions each case's rules give the patient while one of its tools works on a target,
// and for how long (0: held until another replaces it); a refusal also shakes the head.
TEST_F(Tools, EachCaseRuleShowsItsExpression) {
  // Several labels mean that the rule may choose among them, so any one will do. shakes is
  // compared in both directions: a friendly reaction must not shake the head.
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
  // Turns a member pointer of Face into a target function. The pointer is captured by value
  // because the parameter is gone when the inner function runs, while the face is looked up only
  // then and so belongs to the row's own visit.
  auto area = [&](auto field) { return [&, field] { return G(*(face().*field), 0, 0); }; };
  auto leftEar = [this] { return leftEarOpening(); };
  auto stomach = [this] {
    auto& body = dynamic_cast<clinic::patient::BodySplinters&>(*patientScene().child->body);
    return G(*body.stomacArea, 0, 0);
  };
  auto firstSlot = [this] { return firstPlasterSlot(); };
  // Each call taps the cheek again and waits, so a target function calls it once and works with
  // the mouth it returns.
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
  // Keeps the opened mouth in a reference and aims at the origin of its bad tooth, the target that
  // the whitening drill is expected to be refused at.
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
    // Longer than the 1 s for which the timed expressions of this table last, so one caused by
    // preparing the target should not be mistaken for the tool's.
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
    // Reads the current expression afresh at every call and accepts any label of the row.
    const auto shown = [&] {
      const std::string& now = face().currentEmotion;
      return std::find(row.labels.begin(), row.labels.end(), now) != row.labels.end();
    };
    EXPECT_TRUE(shown()) << face().currentEmotion;
    // The no-shake is the only case in which both the timeline of the shake is set and the
    // expression is locked.
    EXPECT_EQ(idle.timelineNo && idle.lockedEmotion, row.shakes) << "the head shakes no";
    // For 1 s the looks are at 0.95 s and 1.05 s after the move or drop. Held expressions are
    // checked only once, at the start, because the tool's own work may soon replace them.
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
  // The shiver is under way after 0.1 s and over after 0.3 s. It has to end exactly on the grab
  // point (10, 20), since an offset left behind would stay with the graphic.
  napkin->pusti();
  runFor(0.1);
  EXPECT_NE(sprite.x(), 10) << "shivering";
  runFor(0.2);
  EXPECT_DOUBLE_EQ(sprite.x(), 10);
  EXPECT_DOUBLE_EQ(sprite.y(), 20);
  napkin->stopDrag();
  // By now the fade is over and the napkin has already moved home. It waits there invisible but
  // touchable, so it can be taken again from its place.
  runFor(0.25);
  EXPECT_DOUBLE_EQ(napkin->x(), 30);
  EXPECT_DOUBLE_EQ(napkin->y(), 40);
  EXPECT_DOUBLE_EQ(sprite.alpha(), 0);
  EXPECT_DOUBLE_EQ(sprite.scaleX(), 0.5);
  EXPECT_DOUBLE_EQ(sprite.x(), 0);
  EXPECT_TRUE(napkin->touchable());
  napkin->startDrag(Point(0, 0));
  // Half way through the 0.2 s both the size and the alpha must lie between their end values,
  // which tells a gradual return from a jump.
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
    // A start and a stop are needed to get the idle loop going in both drills: the whitening drill
    // begins to idle only after its first stop.
    drill->startUsig();
    drill->stopUsig();
    runFor(0.1);
    bool running = false;
    // The drills have different idle loops, so either one counts as a running motor.
    for (const char* loop : {"D_graztukas02_sukasi", "D_graztukas01_sukasi"}) {
      auto* record = tools::utils::SoundManager::record(loop);
      running = running || (record && record->playing);
    }
    EXPECT_TRUE(running) << "the motor runs while held";
    drill->removeFromParent(true);
    // All four loops are checked, idle and working ones of both drills, so disposing must leave
    // none of them on.
    for (const char* loop : {"D_graztukas02_sukasi", "D_graztukas02_grezia", "D_graztukas01_sukasi",
                             "D_graztukas01_balina"}) {
      auto* record = tools::utils::SoundManager::record(loop);
      EXPECT_FALSE(record && record->playing) << loop;
    }
  }
  Ref<DragItem> brush = place(maker<clinic::items::CleanerDrag2>()());
  brush->startDrag(Point(0, 0));
  runFor(0.5);
  // Set while the brush is still held: it is the release that looks at it and chooses between
  // going home and fading for good.
  brush->finished = true;
  brush->stopDrag();
  runFor(0.3);
  EXPECT_DOUBLE_EQ(brush->dragSprite->alpha(), 0);
  EXPECT_FALSE(brush->touchable());
  // Beside the flag, the hit test itself must miss, here at the brush's own centre.
  EXPECT_FALSE(hittable(*brush, Point(C(*brush).x, C(*brush).y)));
}

// Letting go of the lens or the otoscope hides the scene's magnified view; letting go of the
// inhaler stops its mist. Without them in the scene the release changes nothing.
TEST_F(Tools, TheTrayViewersPutTheirViewAwayAndTheInhalerStopsItsMist) {
  Scene& visit = patientScene();
  const std::string neutral = visit.child->face->currentEmotion;
  // First round with neither a magnified view nor a mist in the scene: each release has to cope
  // with the missing parts. The comparison of the expression at the end covers this round too.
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
    // Shown again for each lens, or the second one would find the view already hidden by the first
    // and prove nothing.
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
  // Takes the test's own parts out of the scene again, the view from its parent first and then the
  // references, so that the scene is left as it was found.
  visit.maskedDisplayObject->removeFromParent(true);
  visit.maskedDisplayObject = nullptr;
  visit.inhalatorPrt = nullptr;
}

// The bubbles of the cleaning tools: start values, growth to their size, then fading and
// shrinking by 0.3 a second once less than 0.4 s of life is left, leaving at scale 0.
TEST_F(Tools, EachBubbleKindGrowsToItsSizeThenFadesAndShrinksAway) {
  // The expected life of one kind. startScale may lie above size, as with the tooth dust at 0.4
  // against 0.2: it then counts as grown after its first step. heldAtSize tells whether the scale
  // is set back to size at that point; the crumb drops to 0.2, the dust stays at 0.44.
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
    // The pool must know the kind before it can hand out an object of it.
    pool.registerPool(b.kind);
    auto bubble = runtime::dynamicRef<clinic::particles::FoamParticle>(pool.getObj(b.kind));
    ASSERT_NE(bubble, nullptr);
    // The bubble leaves by removing itself from its parent, so it needs one; the loop below takes
    // the parent as the sign that it is alive.
    auto holder = runtime::make<engine::display::Sprite>();
    holder->addChild(bubble.get());
    auto* image = dynamic_cast<engine::display::Image*>(bubble->getChildAt(0));
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(testkit::isTexture(image->texture(), b.texture));
    EXPECT_DOUBLE_EQ(image->scaleX(), b.imageScale);
    EXPECT_DOUBLE_EQ(image->scaleY(), b.imageScale);
    // width includes the image's scale, so it is divided out first: the pivot is half the unscaled
    // texture width.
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
    // Ends when the bubble has left; the limit of 200 steps, 10 s, keeps a bubble that never goes
    // from hanging the test.
    for (int step = 0; step < 200 && bubble->parent(); ++step) {
      const double y = bubble->y();
      bubble->update(dt);
      if (b.moves) {
        // The bubble moves with its old speed and only then gains 2 for the next step. The gain is
        // per update, not per second, so it does not depend on dt.
        EXPECT_NEAR(bubble->y(), y + speedY * dt, 1e-9);
        speedY += 2;
      }
      // The expected values follow the order grow, limit, fade, age. Life is compared before it is
      // reduced, and after six steps it lies right at 0.4, so another order would start the fade a
      // step apart. From 0.2 the shrinking takes 0.015 a step and is through after 14 steps.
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
      // The update just run has already removed the bubble, so its scale is no longer compared.
      if (scale <= 0) {
        EXPECT_EQ(bubble->parent(), nullptr) << "leaves at scale 0";
        break;
      }
      ASSERT_EQ(bubble->parent(), holder.get()) << "step " << step;
      EXPECT_NEAR(bubble->scaleX(), scale, 1e-9) << "step " << step;
      EXPECT_NEAR(bubble->alpha(), alpha, 1e-9) << "step " << step;
    }
    // Fails for a bubble that was still alive when the step limit ended the loop.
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
  // Sets a pose far from the goal in alpha, x and y, so that each of them has to be brought back
  // by the movement.
  sprite.setAlpha(0);
  sprite.setX(50);
  sprite.setY(-30);
  syringe->movetozero();
  // Looks at 0.25 s, half way, where the alpha must lie strictly between 0 and 1, and at 0.55 s,
  // just after the end.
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
  // Only the view is a child of the lens; the mask picture is merely referred to. disposeMask
  // therefore has to cope with one part that has a parent and one that has none, and leave the
  // lens without children.
  lens->addChild(lens->maskedDisplayObject.get());
  lens->mask =
      runtime::make<engine::display::Image>(clinic::shell::Game::assets()->getTexture("zoom/lens"));
  lens->disposeMask();
  EXPECT_EQ(lens->maskedDisplayObject->parent(), nullptr);
  EXPECT_EQ(lens->numChildren(), 0);
}

}  // namespace
