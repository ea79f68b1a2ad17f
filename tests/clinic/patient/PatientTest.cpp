#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "../scene/TestTable.h"
#include "clinic/items/GypsDrag.h"
#include "clinic/items/PlasterPosition.h"
#include "clinic/items/SeawaterDrag.h"
#include "clinic/items/SyringeDrag.h"
#include "clinic/items/ThermometerDrag.h"
#include "clinic/patient/Bacila.h"
#include "clinic/patient/Bandage.h"
#include "clinic/patient/BigMouth.h"
#include "clinic/patient/BiteBump.h"
#include "clinic/patient/BodyCold.h"
#include "clinic/patient/BodyHoney.h"
#include "clinic/patient/BodyRentgen.h"
#include "clinic/patient/BodyRentgenAfro.h"
#include "clinic/patient/BodyRentgenBlack.h"
#include "clinic/patient/BodySounds.h"
#include "clinic/patient/BodySplinters.h"
#include "clinic/patient/BrokenBone.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/ColdMouth.h"
#include "clinic/patient/CursorMovement.h"
#include "clinic/patient/EarSick.h"
#include "clinic/patient/Gall.h"
#include "clinic/patient/HandHoney.h"
#include "clinic/patient/HandZoom.h"
#include "clinic/patient/HoneyPot.h"
#include "clinic/patient/Leaf.h"
#include "clinic/patient/Microbe.h"
#include "clinic/patient/Microbes.h"
#include "clinic/patient/Moustache.h"
#include "clinic/patient/Mushroom2.h"
#include "clinic/patient/Perspiration.h"
#include "clinic/patient/PerspirationDrop.h"
#include "clinic/patient/RentgenWindow1.h"
#include "clinic/patient/RentgenWindow2.h"
#include "clinic/patient/RentgenWindow3.h"
#include "clinic/patient/Sirse.h"
#include "clinic/patient/Splinter.h"
#include "clinic/patient/Stick.h"
#include "clinic/patient/Tears.h"
#include "clinic/patient/props/BadTooth.h"
#include "clinic/patient/props/Microbe.h"
#include "clinic/patient/props/Pain.h"
#include "clinic/patient/props/Tooth.h"
#include "clinic/scene/ChildScene.h"
#include "clinic/scene/Emotions.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/AssetsOrganizer.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/Setup.h"
#include "clinic/table/HoneyTable.h"
#include "engine/display/MovieClip.h"
#include "platform/app/Clock.h"
#include "platform/display/Stage.h"
#include "runtime/core/Random.h"
#include "testkit/PlayKit.h"
#include "tools/display/HitArea.h"
#include "tools/utils/SoundManager.h"
#include "tween/BasicTween.h"

namespace {

using clinic::patient::Child;
using clinic::patient::CursorMovement;
using clinic::patient::Face;
using clinic::scene::ChildScene;
using clinic::shell::Game;
using platform::geom::Point;
using runtime::Ref;
using testkit::childrenOf;
using testkit::sameRegion;
using testkit::seedDrawing;
using testkit::shows;

class PatientTest : public testkit::PlayTest {
 protected:
  // A visit's patient of `character`, awake as the patient scene leaves it. The case's own
  // table is replaced by the test table, which leaves the patient alone.
  // `stage` indexes the stage list: 3 is the cold, whose patient needs nothing of its table.
  Child& patient(const std::string& character = "girl", int stage = 3) {
    for (auto& entry : ChildScene::caseTables()) {
      if (entry.id == "cold") {
        entry.create = [] { return runtime::make<testkit::TestTable>(); };
      }
    }
    startToTitle();
    clinic::shell::Setup::setup(character);
    clinic::shell::AssetsOrganizer::setCharacter(character);
    Game::newScene("child",
                   runtime::make<runtime::Array>(std::initializer_list<runtime::Value>{stage}));
    runUntil([this] { return scene<ChildScene>() && !game().switching(); }, 5, "the case");
    child_ = scene<ChildScene>()->child;
    return *child_;
  }
  // The visit ends as the patient scene ends it.
  void leave() {
    CursorMovement::stopTimer();
    CursorMovement::removeRegisteredObjects();
    child_->removeFromParent(true);
    clinic::scene::Scene::clear();
  }
  void TearDown() override {
    if (child_ && child_->parent()) leave();
    ChildScene::caseTables() = saved_;
    PlayTest::TearDown();
  }
  std::vector<ChildScene::CaseTable> saved_ = ChildScene::caseTables();
  static double stageXOf(engine::display::DisplayObject& object) {
    return object.localToGlobal(Point(0, 0))->x;
  }
  Ref<Child> child_;
};

// `area` takes points closer than `radius` to its centre.
void expectReach(const tools::display::HitArea& area, double radius) {
  const double x = area.x(), y = area.y();
  EXPECT_TRUE(area.hit(Point(x + radius - 0.01, y))) << "radius " << radius;
  EXPECT_FALSE(area.hit(Point(x, y + radius + 0.01))) << "radius " << radius;
}

class PatientLooks : public PatientTest, public ::testing::WithParamInterface<const char*> {};
class PatientOfEachCharacter : public PatientTest,
                               public ::testing::WithParamInterface<const char*> {};

// Where a picture or prop sits in its holder.
struct Placed {
  double x, y, rotation, scaleX, scaleY;
};
Placed at(double x, double y, double rotation, double scale = 1) {
  return {x, y, rotation, scale, scale};
}
// A value a row leaves open.
constexpr double kAny = std::numeric_limits<double>::quiet_NaN();
// `objects` sit, in order, at `rows`, and there are as many of them as rows. Angles are compared
// as turns, so π + 0.7 is the same as 0.7 - π.
template <class T>
void expectPlaced(const std::vector<T*>& objects, const std::vector<Placed>& rows) {
  ASSERT_EQ(objects.size(), rows.size());
  auto expectNear = [](const char* what, double seen, double wanted, double period = 0) {
    if (std::isnan(wanted)) return;
    const double off = period > 0 ? std::remainder(seen - wanted, period) : seen - wanted;
    EXPECT_NEAR(off, 0, 1e-6) << what << " " << seen << ", not " << wanted;
  };
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    const engine::display::DisplayObject& o = *objects[i];
    const Placed& r = rows[i];
    expectNear("x", o.x(), r.x);
    expectNear("y", o.y(), r.y);
    expectNear("rotation", o.rotation(), r.rotation, 2 * M_PI);
    expectNear("scaleX", o.scaleX(), r.scaleX);
    expectNear("scaleY", o.scaleY(), r.scaleY);
  }
}

TEST_P(PatientLooks, EachCharacterShowsItsFaceInFourExpressions) {
  const std::string character = GetParam();
  Child& child = patient(character);
  for (const char* label : {"EmotionNeutral", "eSypsena", "eJaustukasAuch", "liudna"}) {
    child.face->newEmotion(label);
    runFor(0.5);
    screenshot("patient_" + character + "_" + label);
  }
}

INSTANTIATE_TEST_SUITE_P(Characters, PatientLooks, ::testing::Values("girl", "boy", "afro"),
                         testkit::childName);
INSTANTIATE_TEST_SUITE_P(Characters, PatientOfEachCharacter,
                         ::testing::Values("girl", "boy", "afro"), testkit::childName);

// The face's eight hit areas: name, centre, scale and radius (a point on the rim is outside);
// the nose's lies 20 lower for the boy and the afro character.
TEST_P(PatientOfEachCharacter, TheFacesHitAreasAreNamedPlacedAndSized) {
  const bool girl = std::string(GetParam()) == "girl";
  Face& face = *patient(GetParam()).face;
  using tools::display::HitArea;
  struct Area {
    Ref<HitArea> Face::*field;
    const char* name;
    double scale, x, y, radius;
  };
  const Area areas[] = {
      {&Face::hitArea1, "Mouth", 0.6, 10, 60, 30},
      {&Face::hitArea2, "All face", 2.2, 0, 0, 110},
      {&Face::hit_right_eye, "Right eye", 0.8, 50, -20, 40},
      {&Face::hit_left_eye, "Left eye", 0.8, -50, -20, 40},
      {&Face::hit_left_cheek, "Left cheek", 0.7, -50, 30, 35},
      {&Face::hit_right_cheek, "Right cheek", 0.7, 50, 30, 35},
      {&Face::hit_nose, "Nose", 0.8, 0, girl ? 35.0 : 55.0, 40},
      {&Face::hit_nose_drops, "Nose Drops", 0.4, 0, 5, 20},
  };
  for (const Area& a : areas) {
    SCOPED_TRACE(a.name);
    HitArea& area = *(face.*a.field);
    EXPECT_EQ(area.title, a.name);
    EXPECT_DOUBLE_EQ(area.x(), a.x);
    EXPECT_DOUBLE_EQ(area.y(), a.y);
    EXPECT_DOUBLE_EQ(area.scaleX(), a.scale);
    expectReach(area, a.radius);
  }
  EXPECT_EQ(face.hit_nose->parent(), face.faceItemsHolder.get()) << "the nose's follows the gaze";
}

// Each label sets the mouth picture, the lids' frames, the left brow's frame and the voice.
TEST_F(PatientTest, EmotionLabelsSetMouthLidsBrowsAndSound) {
  struct Case {
    const char* label;
    const char* mouth;
    int leftLid, rightLid;
    int leftBrow;
    const char* sound;
  };
  const Case cases[] = {
      {"EmotionNeutral", "neutrali", 3, 3, 0, nullptr},
      {"eSypsena", "sypsena", 10, 10, 0, "P_reakcijos_juokas"},
      {"liudna", "liudna", 3, 3, 12, nullptr},
      {"eJaustukasOi", "oi", 0, 3, 14, "P_reakcijos_01"},
      {"eKrapstoAusiK", "krapsto_ausi", 3, 0, 12, nullptr},
      {"eJaustukasAuch", "auch", 3, 0, 0, "P_reakcijos_03"},
      {"eNustebusi", "nustebusi", 0, 0, 0, "emocijos_09_E_NUSTEBUSI"},
      {"eLiudnaCry2", "verkia", 9, 9, 12, nullptr},
      {"eNoUzsimerkusi", "nepatenkinta", 10, 10, 14, "P_reakcijos_ne_a"},
      {"eSypsosiPoVeiksmo", "sypsosi_po_veiksmo", 3, 3, 0, "P_reakcijos_thank_you"},
  };
  Face& face = *patient().face;
  // A blink closes the lids the rows read; when one falls depends on the tests run before.
  CursorMovement::state().showBlinks = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    face.newEmotion(c.label);
    if (c.sound) {
      auto* record = tools::utils::SoundManager::record(c.sound);
      ASSERT_NE(record, nullptr);
      EXPECT_TRUE(record->playing);
    }
    runFor(0.5);
    EXPECT_EQ(face.currentEmotion, c.label);
    EXPECT_TRUE(shows(face.mouth->currMouth.get(), c.mouth));
    EXPECT_EQ(face.eyeCover->blinkMc->currentFrame(), c.leftLid);
    EXPECT_EQ(face.eyeCover2->blinkMc->currentFrame(), c.rightLid);
    EXPECT_EQ(face.eyeBrow->ani->currentFrame(), c.leftBrow);
  }
  runFor(2.5);  // the thank-you window closes
  face.newEmotion("noSuchFeeling");
  runFor(0.5);
  EXPECT_EQ(face.currentEmotion, "noSuchFeeling") << "every label is shown";
  EXPECT_TRUE(shows(face.mouth->currMouth.get(), "neutrali")) << "as the neutral look";
  EXPECT_EQ(face.eyeCover->blinkMc->currentFrame(), 3);
  EXPECT_EQ(face.eyeBrow->ani->currentFrame(), 0);
}

// A pose of the mouth's picture: place, tilt and size.
struct MouthPose {
  double x, y, rotation, scaleX, scaleY;
};
// The pose the picture has `at` seconds after its label; `browFrame`, unless -1, is the left
// brow's drawing by then.
struct MouthStep {
  double at;
  MouthPose pose;
  int browFrame = -1;
};
struct MouthVoice {
  const char* name;
  double volume, delay;
};
// One showing of a label: its picture ("tremor": the shivering clip), its steps, its voices.
struct MouthTake {
  const char* texture;
  std::vector<MouthStep> steps;
  std::vector<MouthVoice> voices;
};
// A picture that glides in 0.3 s to its rest pose at full size.
MouthTake still(const char* texture, double x, double y, double rotation,
                std::vector<MouthVoice> voices = {}) {
  return {texture, {{0.3, {x, y, rotation, 1, 1}}}, std::move(voices)};
}
struct MouthRow {
  const char* label;
  // 0: the takes are shown in turn, another label between them, and the first once more;
  // otherwise the take is floor(draw × range) of the random draw the mouth makes.
  double range;
  std::vector<MouthTake> takes;
};

// The picture's pose and the left brow's drawing in one frame.
struct MouthSeen {
  MouthPose pose;
  int brow;
};

// Each step is seen in the frame of its time; one started by a timer or a restart may come a
// frame early or late.
void expectStepsSeen(const std::vector<MouthStep>& steps, const std::vector<MouthSeen>& seen,
                     double dt) {
  for (const MouthStep& step : steps) {
    auto reached = [&step](const MouthSeen& s) {
      const MouthPose& p = step.pose;
      return std::abs(s.pose.x - p.x) < 1e-4 && std::abs(s.pose.y - p.y) < 1e-4 &&
             std::abs(s.pose.rotation - p.rotation) < 1e-4 &&
             std::abs(s.pose.scaleX - p.scaleX) < 1e-4 &&
             std::abs(s.pose.scaleY - p.scaleY) < 1e-4 &&
             (step.browFrame < 0 || s.brow == step.browFrame);
    };
    const auto k = static_cast<long>(std::lround(step.at / dt));
    ASSERT_LT(static_cast<size_t>(k + 1), seen.size());
    const bool found = std::any_of(seen.begin() + k - 1, seen.begin() + k + 2, reached);
    const MouthPose& was = seen[k].pose;
    EXPECT_TRUE(found) << "step at " << step.at << " s: seen x " << was.x << ", y " << was.y
                       << ", rotation " << was.rotation << ", scale " << was.scaleX << " x "
                       << was.scaleY << ", brow " << seen[k].brow;
  }
}

// Every row of the mouth's label table, every step of it: its picture, the poses it reaches and
// when, and its voices with their levels and delays, and nothing else heard. A random row is
// shown once for each value of its draw; the ear-drop row goes through its four steps and back.
TEST_F(PatientTest, EachMouthRowShowsItsPicturesThroughItsStepsWithItsVoices) {
  const MouthPose small{0, 11, -0.1, 0.3, 0.3}, rest{9, 11, 0, 1, 1}, sulk{9, 11, 0, 0.74, 1.28};
  const MouthPose sob{0, 15, 0, 1.07, 1}, cry{0, 15, 0, 1, 1};
  std::vector<MouthRow> rows = {
      {"eSalta", 0, {still("tremor", -3, 15, 0)}},
      {"liudna", 0, {still("liudna", 0, 15, 0)}},
      {"eLiudnaAusys", 0, {still("suglumus", 10, 15, -0.1)}},
      {"suglumus", 0, {still("suglumus", 10, 15, -0.1)}},
      {"syosena_nustebusi",
       0,
       {still("sypsena_nustebusi", 20, 15, -0.3, {{"P_reakcijos_06", 1, 0}})}},
      {"eSypsena", 0, {still("sypsena", 0, 0, 0, {{"P_reakcijos_juokas", 1, 0}})}},
      {"eKrapstoAusiK", 0, {still("krapsto_ausi", 20, 20, -0.1)}},
      {"N_Pradine_dantys", 0, {still("krapsto_ausi", -20, 20, 0.1)}},
      {"eKrapstoAusiD", 0, {still("krapsto_ausi", -20, 20, 0.1)}},
      {"eGeria", 0, {still("drink", 0, 20, 0)}},
      {"eNustebusi", 0, {still("nustebusi", 0, 15, 0, {{"emocijos_09_E_NUSTEBUSI", 1, 0}})}},
      {"eNustebusiTeigiamai",
       0,
       {still("nustebusi_teigiamai", 0, 15, 0, {{"Pipete_paimti_emocija", 1, 0}})}},
      {"eValoAusis", 0, {still("sypsosi", 0, 15, 0, {{"P_reakcijos_kikenimas", 0.7, 0}})}},
      {"eSypsosi", 0, {still("sypsosi", 0, 15, 0, {{"P_reakcijos_kikenimas", 1, 0}})}},
      {"eSypsosi2", 0, {still("sypsosi2", 0, 15, 0, {{"P_reakcijos_kikenimas", 1, 0}})}},
      {"eSypsosiPoVeiksmo",
       0,
       {still("sypsosi_po_veiksmo", 0, 10, 0, {{"P_reakcijos_thank_you", 1, 0}})}},
      {"eJaustukasOi", 0, {still("oi", 0, 16, 0, {{"P_reakcijos_01", 1, 0}})}},
      {"eJaustukasUps", 0, {still("ups", 0, 22, 0, {{"P_reakcijos_02", 1, 0}})}},
      {"eJaustukasOoo", 0, {still("krapsto_ausi", 9, 11, -0.16, {{"P_reakcijos_02", 1, 0}})}},
      {"eJaustukasAuch", 0, {still("auch", 9, 11, -0.16, {{"P_reakcijos_03", 1, 0}})}},
      {"eJaustukasEue", 0, {still("eue", 17, 26, -0.28, {{"P_reakcijos_04", 1, 0}})}},
      {"eJaustukasIui", 0, {still("nustebusi2", -15, 15, 0, {{"P_reakcijos_01", 1, 0}})}},
      {"ePuciaNosi", 0, {still("nepatenkinta", 0, 15, 0, {{"Pucia_nosi_1", 1, 0}})}},
      {"eNoUzsimerkusi", 0, {still("nepatenkinta", 0, 15, 0, {{"P_reakcijos_ne_a", 1, 0}})}},
      {"eNo", 0, {still("nepatenkinta", 0, 15, 0, {{"P_reakcijos_ne_a", 1, 0}})}},
      {"ciaudi", 0, {still("nustebusi", 0, 15, 0, {{"pchy", 1, 0.2}})}},
      // The greeting speaks, then the mouth shrinks; the third draw only hums.
      {"Bendra_pradine",
       2.99,
       {{"sypsena_nustebusi", {{0.2, {9, 14, -0.16, 1, 1}}, {0.7, small}}, {{"Hey_girl", 1, 0.1}}},
        {"nustebusi_teigiamai",
         {{0.2, {0, 16, 0, 1, 0.7}}, {0.7, {0, 11, 0, 0.3, 0.3}}},
         {{"Hey_girl", 1, 0.1}}},
        {"hmm", {{0.3, {15, 12, -0.16, 1, 1}}, {1.2, small}}, {{"mmm", 1, 0}}}}},
      {"Rentgenas_pradine",
       0,
       {{"auch", {{0.2, {9, 16, -0.16, 1, 1}}, {0.5, small}}, {{"gipsas_pradine", 1, 0.1}}}}},
      {"ciaudi_issizioja", 0, {still("auch", 9, 16, -0.16, {{"aa", 1, 0}})}},
      {"traukia_gryba",
       2.99,
       {still("ups", 9, 11, -0.16), still("nustebusi", 9, 11, -0.16),
        still("krapsto_ausi", 9, 11, -0.16)}},
      {"adsidusta", 0, {still("eue", 0, 15, 0, {{"atsidusta", 1, 0.2}})}},
      {"eLiudnaCry", 0, {still("liudna", 0, 15, 0)}},
      // The sob takes over from the glide at 0.3 s and pulses every 0.2 s.
      {"eLiudnaCry2", 0, {{"verkia", {{0.4, sob}, {0.5, cry}, {0.6, sob}, {0.7, cry}}, {}}}},
      // The sulk squeezes the mouth every 3.1 s; the left brow turns sad (12) with the squeeze
      // and back (3) as the mouth lets go.
      {"N_Pradine_liudna",
       0,
       {{"liudna",
         {{0.3, rest},
          {2.3, sulk},
          {2.45, sulk, 12},
          {3.1, rest, 3},
          {5.4, sulk},
          {5.55, sulk, 12},
          {6.2, rest, 3}},
         {}}}},
      {"N_Pradine_raksciu", 0, {still("oi", 9, 11, 0, {{"rakstis_pradine", 0.5, 0}})}},
      {" E_Lasina_i_ausi",
       0,
       {still("nustebusi", 0, 11, 0, {{"Pipete_lasiukai_emocija", 1, 0}}),
        still("sypsosi_po_veiksmo", 0, 11, 0, {{"P_reakcijos_juokas", 1, 0}}),
        still("sypsena_nustebusi", 0, 11, 0, {{"Pipete_lasiukai_emocija", 1, 0}}),
        still("eue", 0, 11, 0, {{"Pipete_lasiukai_emocija_02", 1, 0}})}},
      {"N_Purskia_i_nosi",
       1.99,
       {still("nustebusi2", 0, 11, 0, {{"Pipete_lasiukai_emocija", 1, 0.3}}),
        still("sypsosi2", 0, 15, 0, {{"P_reakcijos_kikenimas", 1, 0}})}},
  };
  // The labels of no row, and one of no label set at all.
  for (const char* label :
       {"EmotionNeutral", "sThankYou", "sneeze", "DEmotionNeutral", "D_SUSIRAUKUSI", "D_LINKSMA",
        "N_Grezia_danti", "eUzsimerkusi", " N_Pradine_liudna_brown", "eGreziaDanti",
        "PURSKIA_I_BURNA", "noSuchFeeling"}) {
    rows.push_back({label, 0, {still("neutrali", 0, 11, 0)}});
  }
  Face& face = *patient().face;
  auto& mouth = *face.mouth;
  std::map<std::string, int> played;
  auto assets = Game::assets();
  tools::utils::SoundManager::init([&played, assets](const std::string& name) {
    ++played[name];
    return assets->getSound(name);
  });
  const double dt = 1 / platform::display::Stage::instance().frameRate();
  runFor(2);  // the suitcase's arrival is heard first
  // `seed`, unless 0, goes to the random source just before the label: the mouth draws first.
  auto showTake = [&](const char* label, const MouthTake& take, uint64_t seed) {
    SCOPED_TRACE(take.texture);
    for (const MouthVoice& voice : take.voices) {
      // A voice played one at a time is not started again while it sounds.
      auto* record = tools::utils::SoundManager::record(voice.name);
      runUntil([record] { return !record || !record->playing; }, 10, "the last voice");
    }
    const std::map<std::string, int> before = played;
    auto newPlays = [&] {
      std::map<std::string, int> fresh;
      for (const auto& [name, n] : played) {
        auto was = before.find(name);
        const int added = n - (was == before.end() ? 0 : was->second);
        if (added > 0) fresh[name] = added;
      }
      return fresh;
    };
    std::map<std::string, double> heardAt;
    auto listen = [&](double t) {
      for (const auto& [name, n] : newPlays()) heardAt.emplace(name, t);
    };
    if (seed) runtime::Random::seed(seed);
    mouth.newEmotion(label);
    listen(0);
    const Ref<engine::display::DisplayObject> picture = mouth.currMouth;
    ASSERT_NE(picture, nullptr);
    if (std::string(take.texture) == "tremor") {
      auto* clip = dynamic_cast<engine::display::MovieClip*>(picture.get());
      ASSERT_NE(clip, nullptr);
      // Every picture named "tremor..." in the atlas's order, and no other.
      const auto frames = Game::assets()->getTextures("tremor");
      ASSERT_EQ(clip->numFrames(), static_cast<int>(frames.size()));
      for (int k = 0; k < clip->numFrames(); ++k) {
        EXPECT_TRUE(sameRegion(clip->getFrameTexture(k).get(), frames[k].get())) << "frame " << k;
      }
      EXPECT_DOUBLE_EQ(clip->fps(), 20);
      EXPECT_TRUE(clip->loop());
    } else {
      EXPECT_TRUE(shows(picture.get(), take.texture));
    }
    std::vector<MouthSeen> seen;
    auto look = [&] {
      seen.push_back(
          {{picture->x(), picture->y(), picture->rotation(), picture->scaleX(), picture->scaleY()},
           face.eyeBrow->ani->currentFrame()});
    };
    look();
    double end = take.steps.back().at;
    for (const MouthVoice& voice : take.voices) end = std::max(end, voice.delay);
    const int frames = static_cast<int>(std::lround(end / dt)) + 3;
    for (int k = 1; k <= frames; ++k) {
      runFor(dt);
      listen(k * dt);
      look();
      EXPECT_EQ(mouth.currMouth.get(), picture.get()) << "one picture for the take";
    }
    expectStepsSeen(take.steps, seen, dt);
    std::map<std::string, int> wanted;
    for (const MouthVoice& voice : take.voices) {
      wanted[voice.name] = 1;
      ASSERT_TRUE(heardAt.count(voice.name)) << voice.name;
      EXPECT_GE(heardAt[voice.name], voice.delay - 1e-9) << voice.name;
      EXPECT_LE(heardAt[voice.name], voice.delay + dt + 1e-9) << voice.name;
      EXPECT_DOUBLE_EQ(tools::utils::SoundManager::record(voice.name)->defVolume, voice.volume);
    }
    EXPECT_EQ(newPlays(), wanted) << "the take's voices, once each, and nothing else";
  };
  for (const MouthRow& row : rows) {
    SCOPED_TRACE(row.label);
    const size_t n = row.takes.size();
    const size_t showings = row.range > 0 || n == 1 ? n : n + 1;
    for (size_t i = 0; i < showings; ++i) {
      const size_t take = i % n;
      if (i > 0) mouth.newEmotion("noSuchFeeling");
      const uint64_t seed = row.range > 0 ? seedDrawing(take, row.range) : 0;
      showTake(row.label, row.takes[take], seed);
    }
  }
}

// The greeting is the one line each child says in a voice of its own ("Hey_<character>"), 0.1 s
// after the mouth opens, on the first two of its three draws; the third only hums.
TEST_P(PatientOfEachCharacter, TheGreetingSpeaksInTheChildsOwnVoice) {
  const std::string character = GetParam();
  auto& mouth = *patient(character).face->mouth;
  countSounds();
  runFor(2);  // the suitcase's arrival is heard first
  const std::string own = "Hey_" + character;
  const std::map<std::string, int> greetings[] = {{{own, 1}}, {{own, 1}}, {{"mmm", 1}}};
  for (size_t take = 0; take < std::size(greetings); ++take) {
    SCOPED_TRACE("draw " + std::to_string(take));
    mouth.newEmotion("noSuchFeeling");
    sounds.clear();
    runtime::Random::seed(seedDrawing(take, 2.99));
    mouth.newEmotion("Bendra_pradine");
    runFor(0.2);
    EXPECT_EQ(sounds, greetings[take]);
  }
}

// The 45 labels of the emotion set, each one reaching the face as the label the mouth, lids and
// brows read.
TEST_F(PatientTest, TheFortyFiveEmotionLabelsAreTheGamesWords) {
  using E = clinic::scene::Emotions;
  const std::pair<const char*, const char*> labels[] = {
      {E::NEAUTRAL, "EmotionNeutral"},
      {E::E_SYPSENA, "eSypsena"},
      {E::E_KRAPSTO_AUSI_K, "eKrapstoAusiK"},
      {E::E_KRAPSTO_AUSI_D, "eKrapstoAusiD"},
      {E::E_NUSTEBUSI, "eNustebusi"},
      {E::E_SYPSOSI_PO_VEIKSMO, "eSypsosiPoVeiksmo"},
      {E::E_NUSTEBUSI_TEIGIAMAI, "eNustebusiTeigiamai"},
      {E::E_JAUSTUKAS_OI, "eJaustukasOi"},
      {E::E_JAUSTUKAS_UPS, "eJaustukasUps"},
      {E::E_JAUSTUKAS_AUCH, "eJaustukasAuch"},
      {E::E_JAUSTUKAS_EUE, "eJaustukasEue"},
      {E::E_JAUSTUKAS_IUI, "eJaustukasIui"},
      {E::E_NO, "eNo"},
      {E::E_NO_UZSIMERKUSI, "eNoUzsimerkusi"},
      {E::S_THANK_YOU, "sThankYou"},
      {E::E_SYPSOSI, "eSypsosi"},
      {E::E_SYPSOSI2, "eSypsosi2"},
      {E::SNEEZE, "sneeze"},
      {E::E_GERIA, "eGeria"},
      {E::E_SALTA, "eSalta"},
      {E::E_JAUSTUKAS_OOO, "eJaustukasOoo"},
      {E::E_PUCIA_NOSI, "ePuciaNosi"},
      {E::E_SUGLUMUS, "suglumus"},
      {E::E_LIUDNA, "liudna"},
      {E::E_SYPSENA_NUSTEBUSI, "syosena_nustebusi"},
      {E::D_NEUTRALI, "DEmotionNeutral"},
      {E::D_SUSIRAUKUSI, "D_SUSIRAUKUSI"},
      {E::D_LINKSMA, "D_LINKSMA"},
      {E::N_Pradine_raksciu, "N_Pradine_raksciu"},
      {E::N_Pradine_dantys, "N_Pradine_dantys"},
      {E::N_Purskia_i_nosi, "N_Purskia_i_nosi"},
      {E::N_Grezia_danti, "N_Grezia_danti"},
      {E::E_UZSIMERKUSI, "eUzsimerkusi"},
      {E::N_Pradine_liudna, "N_Pradine_liudna"},
      {E::N_Pradine_liudna_brown, " N_Pradine_liudna_brown"},
      {E::N_Lasina_i_ausi, " E_Lasina_i_ausi"},
      {E::E_GREZIA_DANTI, "eGreziaDanti"},
      {E::E_LIUDNA_CRY, "eLiudnaCry"},
      {E::E_LIUDNA_CRY_2, "eLiudnaCry2"},
      {E::E_LIUDNA_AUSYS, "eLiudnaAusys"},
      {E::ADSIDUSTA, "adsidusta"},
      {E::E_VALO_AUSIS, "eValoAusis"},
      {E::Rentgenas_pradine, "Rentgenas_pradine"},
      {E::Bendra_pradine, "Bendra_pradine"},
      {E::PURSKIA_I_BURNA, "PURSKIA_I_BURNA"},
  };
  Face& face = *patient().face;
  for (const auto& [constant, word] : labels) {
    EXPECT_STREQ(constant, word);
    face.newEmotion(constant);
    // The thank-you label holds the others off for its window.
    if (std::string(word) == "eSypsosiPoVeiksmo") runFor(1);
    EXPECT_EQ(face.mouth->currentEmotion, word);
  }
}

// Both brows of every row of the pose table: rotation, x, y and frame.
TEST_F(PatientTest, EachEyebrowRowPosesBothBrows) {
  struct Pose {
    double rotation, x, y;
    int frame;
  };
  struct BrowRow {
    const char* label;
    Pose left, right;
  };
  const BrowRow rows[] = {
      {"liudna", {-0.43, -74, 5, 12}, {0.43, 74, 5, 12}},
      {"adsidusta", {-0.43, -74, 5, 12}, {0.43, 74, 5, 12}},
      {"eGeria", {-0.43, -74, 5, 12}, {0.43, 74, 5, 12}},
      {"EmotionNeutral", {-0.15, -94, -5, 0}, {0.15, 94, -5, 0}},
      {"D_LINKSMA", {-0.53, -94, -5, 14}, {0.55, 89, -17, 0}},
      {"syosena_nustebusi", {-0.53, -94, -5, 14}, {0.55, 89, -17, 0}},
      {"eKrapstoAusiK", {-0.23, -74, 5, 12}, {0.55, 89, -17, 0}},
      {"N_Pradine_dantys", {-0.55, -89, -17, 0}, {0.23, 74, 5, 12}},
      {"eKrapstoAusiD", {-0.55, -89, -17, 0}, {0.23, 74, 5, 12}},
      {"DEmotionNeutral", {-0.41, -92, -7, 0}, {0.41, 92, -7, 0}},
      {"suglumus", {-0.41, -92, -7, 0}, {0.41, 92, -7, 0}},
      {"eSypsena", {-0.33, -101, 16.84, 0}, {0.33, 101, 16.84, 0}},
      {"eLiudnaAusys", {-0.34, -88, -17, 0}, {0.34, 88, -17, 0}},
      {"eValoAusis", {-0.34, -88, -17, 0}, {0.34, 88, -17, 0}},
      {"eSypsosi2", {-0.34, -88, -17, 0}, {0.34, 88, -17, 0}},
      {"eSypsosi", {-0.34, -88, -17, 0}, {0.34, 88, -17, 0}},
      {"eSypsosiPoVeiksmo", {-0.34, -88, -17, 0}, {0.34, 88, -17, 0}},
      {"eNustebusi", {-0.34, -88, -17, 0}, {0.34, 88, -17, 0}},
      {"eNustebusiTeigiamai", {-0.34, -88, -17, 0}, {0.34, 88, -17, 0}},
      {"eJaustukasEue", {-0.39, -90, -7.4, 14}, {0.31, 86, -4.93, 0}},
      {"eJaustukasOi", {-0.39, -90, 3.56, 14}, {0.06, 88, 4.93, 0}},
      {"eJaustukasUps", {-0.48, -89, 0, 0}, {0.7, 92, 2.19, 14}},
      {"eJaustukasAuch", {-0.34, -88, -17, 0}, {0.34, 88, -17, 0}},
      {"eLiudnaCry", {-0.3, -90, -10, 3}, {0.3, 90, -10, 3}},
      {" N_Pradine_liudna_brown", {-0.3, -90, -10, 3}, {0.3, 90, -10, 3}},
      {"eLiudnaCry2", {-0.3, -85, 20, 12}, {0.3, 85, 20, 12}},
      {"N_Pradine_liudna", {-0.3, -85, 20, 12}, {0.3, 85, 20, 12}},
      // "eGreziaDanti" leaves the brows in the pose before it.
      {"eGreziaDanti", {-0.3, -85, 20, 12}, {0.3, 85, 20, 12}},
      {"eNoUzsimerkusi", {-0.3, -85, 20, 14}, {0.3, 85, 20, 14}},
      {"eUzsimerkusi", {-0.3, -85, 20, 14}, {0.3, 85, 20, 14}},
      {"N_Purskia_i_nosi", {-0.3, -85, 20, 14}, {0.3, 85, 20, 14}},
      {"N_Grezia_danti", {-0.3, -85, 20, 14}, {0.3, 85, 20, 14}},
      {"eNo", {-0.3, -85, 20, 14}, {0.3, 85, 20, 14}},
      {"sThankYou", {-0.15, -94, -5, 0}, {0.15, 94, -5, 0}},
  };
  auto& brows = *patient().face->eyeBrow;
  for (const BrowRow& row : rows) {
    SCOPED_TRACE(row.label);
    brows.newEmotion(row.label);
    runFor(0.35);
    for (const auto& [brow, pose] :
         {std::pair(brows.ani.get(), row.left), std::pair(brows.anir.get(), row.right)}) {
      EXPECT_NEAR(brow->rotation(), pose.rotation, 1e-6);
      EXPECT_NEAR(brow->x(), pose.x, 1e-6);
      EXPECT_NEAR(brow->y(), pose.y, 1e-6);
      EXPECT_EQ(brow->currentFrame(), pose.frame);
    }
  }
}

// Both lids of every row of the lid table: each label's frame, one-eyed where the row says so.
// Before each label the lids stand elsewhere, so a label that moved nothing would show.
TEST_F(PatientTest, EachEyelidRowClosesBothLidsToItsFrame) {
  struct LidRow {
    std::vector<const char*> labels;
    int left, right;
  };
  const LidRow rows[] = {
      {{"N_Pradine_dantys", "eKrapstoAusiD", "eJaustukasOi"}, 0, 3},
      {{"eKrapstoAusiK", "eJaustukasAuch"}, 3, 0},
      {{"eGeria", "D_LINKSMA", "eNustebusi"}, 0, 0},
      {{"eLiudnaCry2"}, 9, 9},
      {{"PURSKIA_I_BURNA", "DEmotionNeutral", "eValoAusis", "eSypsosi2", "eSypsosi",
        "D_SUSIRAUKUSI", "eNoUzsimerkusi", "eUzsimerkusi", "N_Purskia_i_nosi", "N_Grezia_danti",
        "eSypsena"},
       10,
       10},
      {{"EmotionNeutral",
        "eLiudnaAusys",
        "eLiudnaCry",
        "eNo",
        "eNustebusiTeigiamai",
        "eJaustukasUps",
        "eJaustukasEue",
        "eJaustukasIui",
        "sThankYou",
        "sneeze",
        "eSalta",
        "eJaustukasOoo",
        "ePuciaNosi",
        "suglumus",
        "liudna",
        "syosena_nustebusi",
        "N_Pradine_raksciu",
        "N_Pradine_liudna",
        " N_Pradine_liudna_brown",
        " E_Lasina_i_ausi",
        "adsidusta",
        "Rentgenas_pradine",
        "Bendra_pradine",
        "eSypsosiPoVeiksmo",
        "noSuchFeeling"},
       3,
       3},
  };
  Face& face = *patient().face;
  CursorMovement::state().showBlinks = false;  // an idle blink would move an open lid
  auto& left = *face.eyeCover;
  auto& right = *face.eyeCover2;
  auto show = [&](const char* label) {
    left.newEmotion(label);
    right.newEmotion(label);
    runFor(0.35);
  };
  for (const LidRow& row : rows) {
    for (const char* label : row.labels) {
      SCOPED_TRACE(label);
      show(row.left == 9 ? "eSypsena" : "eLiudnaCry2");
      show(label);
      EXPECT_EQ(left.blinkMc->currentFrame(), row.left);
      EXPECT_EQ(right.blinkMc->currentFrame(), row.right);
    }
  }
  // "eGreziaDanti" leaves the lids where they are.
  show("eLiudnaCry2");
  show("eGreziaDanti");
  EXPECT_EQ(left.blinkMc->currentFrame(), 9);
  EXPECT_EQ(right.blinkMc->currentFrame(), 9);
}

// Every part of the head for one gaze point, with the nose and mouth offsets and the hair's and
// nose's own shifts: the inner features move a thirtieth of the gaze, the face an eightieth,
// the hair a fiftieth and the ears a hundred-and-twentieth; and each part's size.
TEST_P(PatientOfEachCharacter, TheHeadsPartsFollowTheGazeByTheirShares) {
  using engine::display::DisplayObject;
  const std::string character = GetParam();
  const bool girl = character == "girl", boy = character == "boy";
  Face& face = *patient(character).face;
  face.addTears();
  const double h = 300, v = 150, n = 10, m = -20, s = 1.1;
  face.setNosePosY(n);
  face.setMouthPosY(m);
  face.hairAddPos = 4;
  face.noseAddPos = 6;
  const double earY = girl ? -35 : boy ? -25 : -38, browShare = girl ? 0.7 : boy ? 0.6 : 0.8;
  face.update(*face.localToGlobal(Point(h, v)));
  const double ex = h / 30, ey = v / 30;
  const double eyeY = ey - 7 * s + 0.5 * n + 0.7 * m, lidY = ey - 48 * s + 0.5 * n + 0.7 * m;
  const double tearY = ey - 3 * s + 0.5 * n + (boy ? 6 : 0), cheekY = 0.6 * ey + 7 * s + 0.4 * n;
  const double faceY = v / 80 + 30 + 0.4 * n;
  const std::vector<DisplayObject*> parts = {face.ear_left.get(),      face.ear_right.get(),
                                             face.eyeball_right.get(), face.eyeball_left.get(),
                                             face.eyeCover.get(),      face.eyeCover2.get(),
                                             face.face.get(),          face.redface.get(),
                                             face.plaukaiTop.get(),    face.faceItemsHolder.get(),
                                             face.tears_left.get(),    face.tears_right.get(),
                                             face.eyeBrow.get(),       face.cheek_left.get(),
                                             face.cheek_right.get(),   face.nose.get(),
                                             face.mouth.get()};
  auto place = [](double x, double y, double scaleX, double scaleY) {
    return Placed{x, y, kAny, scaleX, scaleY};
  };
  expectPlaced(parts, {
                          place(h / 120 - 85 * s, v / 80 + earY + 0.4 * n, kAny, kAny),
                          place(h / 120 + 85 * s, v / 80 + earY + 0.4 * n, kAny, kAny),
                          place(ex + 51 * s, eyeY, 0.53 * s, 0.53 * s),
                          place(ex - 51 * s, eyeY, 0.53 * s, 0.53 * s),
                          place(ex - 96 * s, lidY, 0.65 * s, 0.65 * s),
                          place(ex + 96 * s, lidY, -0.65 * s, 0.65 * s),
                          place(h / 80, faceY, 2.0 / 3, 2.0 / 3),
                          place(h / 80, faceY, kAny, kAny),
                          place(h / 50, v / 50 + 30 + 0.4 * n + 5 + 0.3 * m + 4, 0.625, 0.625),
                          place(ex, ey, kAny, kAny),
                          place(ex - 33 * s, tearY, -1, 1),
                          place(ex + 33 * s, tearY, 1, 1),
                          place(ex, ey - 44 * s + 0.4 * n + m * browShare, kAny, kAny),
                          place(ex - 10 * s, cheekY, -0.7, 0.7),
                          place(ex + 10 * s, cheekY, 0.7, 0.7),
                          place(ex, ey + 16 + 0.9 * m + 0.5 * n + 6, 0.5 * s, 0.5 * s),
                          place(ex, ey + 47 + 0.5 * n, 0.6 * s, 0.6 * s),
                      });
}

// The nose of each character: its picture, the girl's freckles, the red nose and the seawater's
// outline; the three drops grow from their starts to their places; the seawater sits at the
// nostril and the first three sprays shrink and fade the red nose step by step.
TEST_P(PatientOfEachCharacter, TheNosesDropsAndSpraysFollowTheirTables) {
  using engine::display::Image;
  const std::string character = GetParam();
  const bool girl = character == "girl";
  Face& face = *patient(character).face;
  auto& nose = *face.nose;
  const auto pictures = childrenOf<Image>(nose);
  ASSERT_EQ(pictures.size(), girl ? 4u : 3u);
  EXPECT_TRUE(shows(pictures[0], "nose"));
  EXPECT_DOUBLE_EQ(pictures[0]->scaleX(), 1.2);
  if (girl) {
    EXPECT_TRUE(shows(pictures[1], "starzdanos"));
    expectPlaced(std::vector{pictures[1]}, {at(1.16, -22.13, 0, 1.1)});
  }
  EXPECT_TRUE(shows(nose.nosered.get(), "nose_sick"));
  EXPECT_DOUBLE_EQ(nose.nosered->scaleX(), 1.3);
  EXPECT_TRUE(shows(nose.white.get(), "seawater/seawater_white"));
  expectPlaced(std::vector{nose.white.get()}, {at(-50.95, girl ? 7.86 : 27.86, 0, 1.55)});
  EXPECT_DOUBLE_EQ(nose.white->alpha(), 0.75);
  EXPECT_FALSE(nose.white->visible());
  struct Drop {
    void (clinic::patient::Nose::*grow)();
    Ref<Image> clinic::patient::Nose::*image;
    double time;
    Placed start, target;
  };
  const Drop drops[] = {
      {&clinic::patient::Nose::createDrop1, &clinic::patient::Nose::nosedrop, 0.5,
       girl ? at(15, 0, 0, 0.1) : at(24, 15, 0, 0.1),
       girl ? at(16.22, -14.27, 0, 0.7) : at(25.62, 3.56, 0, 0.7)},
      {&clinic::patient::Nose::createDrop2, &clinic::patient::Nose::nosedrop2, 0.8,
       girl ? at(-18, 0, 0, 0.1) : at(-30, 15, 0, 0.1),
       girl ? at(-24.78, -12.32, 0, 0.6) : at(-33.52, 7.76, 0, 0.6)},
      {&clinic::patient::Nose::createDrop3, &clinic::patient::Nose::nosedrop, 0.5,
       girl ? at(17, 0, 0, 0.1) : at(24, 15, 0, 0.1),
       girl ? at(16.22, -14.27, 0, 0.75) : at(24.45, 3.48, 0, 0.75)},
  };
  for (const Drop& drop : drops) {
    (nose.*drop.grow)();
    Image& picture = *(nose.*drop.image);
    EXPECT_TRUE(shows(&picture, "nose_drop2"));
    expectPlaced(std::vector{&picture}, {drop.start});
    runFor(drop.time - 0.05);
    EXPECT_NE(picture.scaleX(), drop.target.scaleX) << "still growing";
    runFor(0.1);
    expectPlaced(std::vector{&picture}, {drop.target});
    EXPECT_TRUE(shows(nose.nosered_up.get(), "nose_sick_up"));
    EXPECT_EQ(nose.getChildAt(nose.numChildren() - 1), nose.nosered_up.get()) << "over the drop";
  }
  auto seawater = runtime::make<clinic::items::SeawaterDrag>();
  face.addChild(seawater.get());
  nose.putSeawater(seawater.get());
  runFor(0.4);
  expectPlaced(std::vector{seawater.get()}, {{-6.27, girl ? 330.0 : 350.0, 0, kAny, kAny}});
  struct Spray {
    double alpha, scale;
  };
  for (const Spray& spray : {Spray{1, 1.2}, Spray{1, 1.1}, Spray{0.7, 1.1}}) {
    nose.heal();
    runFor(0.15);
    for (const auto* red : {nose.nosered.get(), nose.nosered_up.get()}) {
      EXPECT_DOUBLE_EQ(red->alpha(), spray.alpha);
      EXPECT_DOUBLE_EQ(red->scaleX(), spray.scale);
    }
    EXPECT_EQ(face.currentEmotion, "N_Purskia_i_nosi");
    runFor(1.3);
  }
  // The fourth spray clears the nose and ends the spraying; the bottle fades 0.5 s later.
  nose.heal();
  EXPECT_FALSE(seawater->active);
  runFor(0.15);
  for (const auto* red : {nose.nosered.get(), nose.nosered_up.get()}) {
    EXPECT_DOUBLE_EQ(red->alpha(), 0);
    EXPECT_DOUBLE_EQ(red->scaleX(), 1);
  }
  EXPECT_EQ(face.currentEmotion, "N_Purskia_i_nosi");
  runFor(0.3);
  EXPECT_DOUBLE_EQ(seawater->alpha(), 1);
  runFor(0.15);
  EXPECT_LT(seawater->alpha(), 1);
  // Its end hands over to the case's table, which this visit has not.
  tween::BasicTween::killTweensOf(runtime::Value(seawater));
}

// The red lids heal one side at a time by name; the slower fade of the flush waits for the
// fever flag.
TEST_F(PatientTest, AnEyeHealsBySideAndTheFlushFadesSlowlyOnlyWithAFever) {
  Face& face = *patient().face;
  face.eyeCover->makeRedEyes();
  face.eyeCover2->makeRedEyes();
  EXPECT_FALSE(face.heallEye("Left").has_value());
  EXPECT_FALSE(face.heallEye("").has_value());
  const auto left = face.heallEye("left");
  ASSERT_TRUE(left.has_value());
  EXPECT_TRUE(left->healing);
  EXPECT_DOUBLE_EQ(face.eyeCover->redEyesMc->alpha(), 0.99);
  EXPECT_DOUBLE_EQ(face.eyeCover2->redEyesMc->alpha(), 1) << "one side at a time";
  EXPECT_TRUE(face.heallEye("right").has_value());
  ASSERT_TRUE(face.redface) << "the cold case flushes the face";
  const double flushed = face.redface->alpha();
  EXPECT_DOUBLE_EQ(flushed, 0.6);
  face.removeFaceRednes();
  runFor(1);
  EXPECT_DOUBLE_EQ(face.redface->alpha(), flushed) << "no fever flag, no fade";
  face.has_temperature = true;
  face.removeFaceRednes();
  EXPECT_FALSE(face.has_temperature);
  runFor(1.5);
  EXPECT_GT(face.redface->alpha(), 0);
  EXPECT_LT(face.redface->alpha(), flushed);
  runFor(1.6);
  EXPECT_DOUBLE_EQ(face.redface->alpha(), 0);
  EXPECT_EQ(face.redface->parent(), &face) << "faded, not removed";
  // Healed, the flush fades out in 1 s and goes.
  face.removeRedface();
  runFor(0.9);
  EXPECT_TRUE(face.redface);
  runFor(0.2);
  EXPECT_FALSE(face.redface);
}

TEST_F(PatientTest, TimedExpressionsReturnToNeutralAndTheThankYouWindowHoldsOthersOff) {
  Face& face = *patient().face;
  face.newEmotion("eJaustukasOi", true, 1);
  face.newEmotion("liudna");
  runFor(1.5);
  EXPECT_EQ(face.currentEmotion, "liudna") << "the second label cancelled the return";
  face.newEmotion("eSypsosiPoVeiksmo", true, 2.5);
  runFor(1);
  face.newEmotion("eSypsena");
  EXPECT_EQ(face.currentEmotion, "eSypsosiPoVeiksmo");
  runFor(2);
  EXPECT_EQ(face.currentEmotion, "EmotionNeutral");
}

TEST_F(PatientTest, SweatDropsRunDownUntilStoppedAndATearFallsOnce) {
  using clinic::patient::PerspirationDrop;
  using clinic::patient::Tears;
  Child& child = patient();
  auto sweat = runtime::make<PerspirationDrop>();
  auto tear = runtime::make<Tears>(child.face->eyeCover);
  child.addChild(sweat.get());
  child.addChild(tear.get());
  sweat->start();
  tear->start();
  runFor(1.0);
  EXPECT_GT(sweat->drop->y(), 0) << "the drop runs down";
  EXPECT_EQ(tear->drop->parent(), tear.get());
  runFor(2.5);
  EXPECT_EQ(tear->drop->parent(), nullptr) << "a tear falls once and is gone";
  EXPECT_EQ(sweat->drop->parent(), sweat.get()) << "sweat comes again";
  EXPECT_LT(sweat->drop->y(), 120);
  sweat->stop();
  runFor(2.5);
  EXPECT_DOUBLE_EQ(sweat->drop->alpha(), 0) << "the last drop ran out and no new one began";
  sweat->removeFromParent(true);
  tear->removeFromParent(true);
  // The fever's six drops, where the sweat starts.
  auto fever = runtime::make<clinic::patient::Perspiration>();
  std::vector<engine::display::DisplayObject*> drops;
  for (const auto& d : fever->drops) drops.push_back(d.get());
  expectPlaced(drops, {at(-20, -70, 0, 0.7), at(20, -50, 0, 0.7), at(-80, -25, 0, 0.7),
                       at(80, -25, 0, 0.7), at(50, 40, 0, 0.7), at(-50, 40, 0, 0.7)});
}

TEST_F(PatientTest, EyesFollowTheFingerAndStayInsideTheEye) {
  Child& child = patient();
  Face& face = *child.face;
  const double eyeX = stageXOf(*face.eyeball_left);
  double lastX = face.eyeball_left->blue->x();
  for (double x : {0.0, 96.0, 192.0, 288.0, 384.0}) {
    CursorMovement::updatePosition(runtime::make<Point>(x, 500));
    runFor(0.4);
    const auto& blue = *face.eyeball_left->blue;
    EXPECT_LE(std::hypot(blue.x(), blue.y()), 12.0 + 1e-9);
    EXPECT_GE(blue.y(), -3.0);
    EXPECT_EQ(face.eyeball_right->blue->x(), blue.x()) << "both eyes look the same way";
    if (x > 0) {
      EXPECT_GT(blue.x(), lastX) << "the pupil moves toward the finger";
    }
    EXPECT_EQ(blue.x() > 0, x > eyeX);
    lastX = blue.x();
  }
  EXPECT_GT(face.eyeball_left->blue->y(), 0) << "a finger below the eyes draws the pupils down";
  EXPECT_LT(child.plaukaiBack->x(), 0) << "the back hair shifts against the gaze";
  // Where the pupil goes for a point by the eye: a twenty-fifth of the way, 12 at most, and no
  // more than 3 up.
  auto& eye = *face.eyeball_left;
  const struct {
    double x, y, blueX, blueY;
  } looks[] = {{0, 0, 0, 0},    {0, 1000, 0, 12}, {50, 0, 2, 0},     {0, -50, 0, -2},
               {0, -75, 0, -3}, {0, -400, 0, -3}, {-150, 200, -6, 8}};
  for (const auto& look : looks) {
    eye.update(*eye.localToGlobal(Point(look.x, look.y)));
    EXPECT_NEAR(eye.blue->x(), look.blueX, 1e-6) << look.x << ", " << look.y;
    EXPECT_NEAR(eye.blue->y(), look.blueY, 1e-6) << look.x << ", " << look.y;
  }
}

TEST_F(PatientTest, ABlinkClosesAndOpensTheLidsWithinItsFrames) {
  Face& face = *patient().face;
  runFor(0.5);
  ASSERT_EQ(face.eyeCover->blinkMc->currentFrame(), 3);
  CursorMovement::state().eyesTmMax = 1;
  runUntil([&] { return face.eyeCover->blinkMc->currentFrame() >= 6; }, 0.2, "the lid closing");
  EXPECT_GE(face.eyeCover2->blinkMc->currentFrame(), 5) << "both lids blink";
  EXPECT_GT(CursorMovement::state().eyesTmMax, 60) << "the next blink is 70 to 89 ticks away";
  runFor(0.2);
  EXPECT_EQ(face.eyeCover->blinkMc->currentFrame(), 3);
  EXPECT_EQ(face.eyeCover2->blinkMc->currentFrame(), 3);
}

TEST_F(PatientTest, SneezePlaysItsClipAndSoundThenReturnsToNeutral) {
  Face& face = *patient().face;
  runFor(0.3);
  auto& idle = CursorMovement::state();
  idle.sneezing_on = true;
  idle.timer_index = 99 - 1;
  runUntil([&] { return face.currentEmotion == "sneeze"; }, 0.2, "the sneeze");
  EXPECT_EQ(face.mouth->currentEmotion, "ciaudi_issizioja");
  EXPECT_TRUE(idle.lockedEmotion) << "the head jerk holds the gaze";
  runFor(0.55);
  EXPECT_EQ(face.mouth->currentEmotion, "ciaudi");
  EXPECT_EQ(face.eyeCover->blinkMc->currentFrame() > 3, true);
  runFor(0.3);
  ASSERT_TRUE(face.sneezeParticle);
  EXPECT_EQ(face.sneezeParticle->parent(), &face);
  auto* pchy = tools::utils::SoundManager::record("pchy");
  ASSERT_NE(pchy, nullptr);
  idle.sneezing_on = false;
  runFor(1);
  EXPECT_FALSE(idle.lockedEmotion);
  EXPECT_EQ(face.currentEmotion, "EmotionNeutral");
}

TEST_F(PatientTest, MicrobesSitAtTheNoseAndEyesAndGoAway) {
  Face& face = *patient().face;
  auto microbes = runtime::make<clinic::patient::Microbes>(Ref<Face>(&face));
  microbes->removeMicrobesInNose();
  microbes->createMicrobesInNose();
  microbes->createMicrobesInEye();
  ASSERT_EQ(microbes->nose_microbes->size(), 5u);
  EXPECT_DOUBLE_EQ((*microbes->nose_microbes)[1]->x(), face.nose->x() + 8);
  EXPECT_DOUBLE_EQ((*microbes->left_eye_microbes)[0]->y(), face.hit_left_eye->y() + 10);
  // Each set whole: offsets from the nose or the eye's hit area, and sizes.
  auto placed = [](const std::vector<Ref<clinic::patient::Microbe>>& set,
                   const engine::display::DisplayObject& by,
                   std::vector<std::array<double, 3>> rows) {
    std::vector<engine::display::DisplayObject*> found;
    for (const auto& m : set) found.push_back(m.get());
    std::vector<Placed> want;
    for (const auto& [dx, dy, scale] : rows)
      want.push_back(at(by.x() + dx, by.y() + dy, kAny, scale));
    expectPlaced(found, want);
  };
  placed(*microbes->nose_microbes, *face.nose,
         {{0, 5, 0.2}, {8, 5, 0.1}, {-3, 5, 0.1}, {-2, 8, 0.15}, {10, 6, 0.2}});
  placed(*microbes->left_eye_microbes, *face.hit_left_eye,
         {{0, 10, 0.5}, {20, 10, 0.2}, {-10, 12, 0.2}});
  placed(*microbes->right_eye_microbes, *face.hit_right_eye,
         {{-10, 10, 0.5}, {10, 10, 0.2}, {-20, 10, 0.2}});
  const auto& clip = *(*microbes->nose_microbes)[0]->mc;
  const auto frames = Game::assets()->getTextures("microbes/mic_red");
  ASSERT_EQ(clip.numFrames(), static_cast<int>(frames.size()));
  for (int k = 0; k < clip.numFrames(); ++k) {
    EXPECT_TRUE(sameRegion(clip.getFrameTexture(k).get(), frames[k].get())) << "frame " << k;
  }
  EXPECT_DOUBLE_EQ(clip.fps(), 12);
  runFor(0.5);
  screenshot("patient_girl_microbes");
  const auto inNose = *microbes->nose_microbes;
  microbes->removeMicrobesInNose();
  EXPECT_TRUE(microbes->nose_microbes->empty());
  EXPECT_EQ(inNose[0]->parent(), nullptr);
  microbes->removeMicrobesInEye("");
  microbes->removeMicrobesInEye("");
  EXPECT_EQ((*microbes->right_eye_microbes)[0]->parent(), nullptr);
  EXPECT_EQ((*microbes->left_eye_microbes)[0]->parent(), &face);
}

TEST_F(PatientTest, TheGazeNeitherKeepsNorTellsAFollowerThatIsGone) {
  patient();
  struct Follower : runtime::Object, clinic::scene::ICursorMoveable {
    void update(const Point&) override { ++told; }
    int told = 0;
  };
  auto kept = runtime::make<Follower>();
  runtime::WeakRef<Follower> gone;
  {
    auto follower = runtime::make<Follower>();
    gone = runtime::WeakRef<Follower>(follower);
    CursorMovement::registerObject(*follower);  // and never unregistered
    CursorMovement::registerObject(*kept);
  }
  EXPECT_TRUE(gone.expired()) << "the gaze does not keep its followers";
  CursorMovement::setDestPoint(runtime::make<Point>(10, 20));
  EXPECT_EQ(kept->told, 1) << "the live follower is told, the one that is gone is skipped";
  CursorMovement::unregister(*kept);
}

TEST_F(PatientTest, NothingOfThePatientRunsAfterTheVisit) {
  Child& child = patient("boy", 3);
  child.createHeadMoveBendra();
  child.face->newEmotion("N_Pradine_liudna");
  child.face->sneeze();
  runFor(0.5);
  Ref<Face> face = child.face;
  Ref<clinic::patient::Body> body = child.body;
  auto mouthPicture = face->mouth->currMouth;
  leave();
  EXPECT_FALSE(CursorMovement::state().cursorTimer->running());
  EXPECT_FALSE(CursorMovement::state().registeredObjects);
  EXPECT_FALSE(CursorMovement::state().registeredEyes) << "the eyes left with the face";
  const double faceY = face->y(), handRotation = body->rightHandImg->rotation();
  runFor(7);
  EXPECT_EQ(face->y(), faceY) << "no head move";
  EXPECT_EQ(body->rightHandImg->rotation(), handRotation) << "no hand swing";
  EXPECT_TRUE(tween::BasicTween::getTweensOf(mouthPicture).empty()) << "no mouth sequence";
  EXPECT_TRUE(tween::BasicTween::getTweensOf(face).empty());
}

// A program that runs one application after another starts each patient as the first.
TEST(CursorMovementReset, StopsTheIdleTickAndStartsOverAsBeforeTheFirstVisit) {
  auto& state = CursorMovement::state();
  auto tick = runtime::make<platform::app::Timer>(30, 0);
  tick->start();
  state.cursorTimer = tick;
  state.timer_index = 12;
  state.eyesTmMax = 3;
  state.sneezing_on = true;
  CursorMovement::reset();
  EXPECT_FALSE(tick->running());
  EXPECT_FALSE(CursorMovement::state().cursorTimer);
  EXPECT_EQ(CursorMovement::state().timer_index, 0);
  EXPECT_EQ(CursorMovement::state().eyesTmMax, 77) << "the first blink's countdown";
  EXPECT_FALSE(CursorMovement::state().sneezing_on);
}

TEST_P(PatientOfEachCharacter, BodyHandsSitPerCharacterAndSwingUntilStopped) {
  const std::string character = GetParam();
  Child& child = patient(character);
  // The body every case's variant starts from.
  auto base = runtime::make<clinic::patient::Body>();
  child.addChild(base.get());
  auto& body = *base;
  const bool afro = character == "afro";
  ASSERT_EQ(body.numChildren(), afro ? 4 : 3) << "only the afro character's dress has a back";
  if (afro) {
    EXPECT_TRUE(shows(body.getChildAt(0), "body_dress2_back"));
  }
  EXPECT_EQ(body.getChildAt(body.numChildren() - 1), body.bodyImg.get()) << "over the hands";
  EXPECT_TRUE(shows(body.bodyImg.get(), "body_dress2"));
  EXPECT_DOUBLE_EQ(body.bodyImg->scaleX(), 2.0 / 3);
  const double handX = character == "girl" ? 52.93 : 58.93;
  expectPlaced(
      std::vector<engine::display::DisplayObject*>{body.rightHandImg.get(), body.leftHandImg.get()},
      {{handX, 97, 0, 2.0 / 3, 2.0 / 3}, {-handX, 97, 0, -2.0 / 3, 2.0 / 3}});
  for (auto* hand : {body.rightHandImg.get(), body.leftHandImg.get()}) {
    EXPECT_TRUE(shows(hand, "hand"));
    EXPECT_DOUBLE_EQ(hand->pivotX(), 45);
    EXPECT_DOUBLE_EQ(hand->pivotY(), 54);
  }
  body.stopHandsMovemont();
  body.startHandsMovemont();
  runFor(1.0);
  EXPECT_NEAR(body.rightHandImg->rotation(), -0.1, 0.01);
  EXPECT_NEAR(body.leftHandImg->rotation(), 0.1, 0.01);
  runFor(1.0);
  EXPECT_NEAR(body.rightHandImg->rotation(), 0, 0.01);
  body.stopHandsMovemont();
  const double angle = body.rightHandImg->rotation();
  runFor(0.5);
  EXPECT_EQ(body.rightHandImg->rotation(), angle);
  EXPECT_TRUE(body.hit(Point(0, 150)));
  EXPECT_FALSE(body.hit(Point(2000, 0)));
}

// Both sick ears of the ear case as their table builds them: pictures, targets, the pipette's
// outline, the wax, the three mushrooms and the bandage; the mushrooms grow to their own sizes
// once the bandage is off.
TEST_F(PatientTest, TheSickEarsAreBuiltFromTheirTable) {
  using clinic::patient::EarSick;
  using engine::display::Image;
  Face& face = *patient("girl", 0).face;
  EXPECT_FALSE(face.ear_left->visible());
  EXPECT_FALSE(face.ear_right->visible());
  for (auto [ear, side] : {std::pair(dynamic_cast<EarSick*>(face.ausis_sick_left.get()), 1.0),
                           std::pair(dynamic_cast<EarSick*>(face.ausis_sick_right.get()), -1.0)}) {
    SCOPED_TRACE(side > 0 ? "left" : "right");
    ASSERT_NE(ear, nullptr);
    EXPECT_DOUBLE_EQ(ear->scaleX(), side) << "the right ear is mirrored";
    EXPECT_TRUE(shows(ear->image_h.get(), "big_ears"));
    EXPECT_TRUE(shows(ear->image_red.get(), "big_ears_red"));
    expectPlaced(std::vector{ear->hit.get()}, {at(30, 51.88, 0, 0.9)});
    expectReach(*ear->hit, 45);
    expectPlaced(std::vector{ear->dropsHit.get()}, {{49, 0, 0, kAny, kAny}});
    expectReach(*ear->dropsHit, 50);
    Image& outline = *ear->pipepeSiluet;
    EXPECT_TRUE(shows(&outline, "pipette/pipette_siluetas"));
    expectPlaced(std::vector{&outline}, {at(49, 0, 0.4 * side, 1.3)});
    EXPECT_DOUBLE_EQ(outline.alpha(), 0.75);
    EXPECT_FALSE(outline.visible());
    EXPECT_TRUE(shows(ear->wax_bottom.get(), "ear_wax_bottom"));
    expectPlaced(std::vector{ear->wax_bottom.get()}, {at(3, 18, 0)});
    EXPECT_DOUBLE_EQ(ear->wax_bottom->alpha(), 0.7);
    EXPECT_EQ(ear->dirtLevel, 70);
    expectPlaced(
        childrenOf<clinic::patient::Mushroom2>(*ear),
        {at(55.79, 73.86, -1.31, 0.5), at(58.11, 68.4, -2.59, 0.5), at(56.46, 68.4, -1.85, 0.5)});
    expectPlaced(childrenOf<clinic::patient::Bandage>(*ear), {{17, 76, 0, -1, 1}});
  }
  // A mushroom: its foot, stem and cap, bottom to top; the bandage's picture.
  auto& ear = dynamic_cast<EarSick&>(*face.ausis_sick_left);
  auto& mushroom = *ear.mushrooms.at(0)->mushroom;
  const auto parts = childrenOf<Image>(mushroom);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_TRUE(shows(parts[0], "grybo_apacia"));
  EXPECT_TRUE(shows(parts[1], "grybo_kotas2"));
  EXPECT_TRUE(shows(parts[2], "grybo_galva1"));
  expectPlaced(parts,
               {at(100, -26, 1.78, 0.6), at(kAny, kAny, 1.67, 0.8), at(100, -25, 1.78, 0.6)});
  EXPECT_DOUBLE_EQ(parts[1]->pivotX(), 45);
  EXPECT_DOUBLE_EQ(parts[1]->pivotY(), 142);
  auto& bandage = *childrenOf<clinic::patient::Bandage>(ear).at(0);
  EXPECT_TRUE(shows(bandage.img.get(), "bandage"));
  expectPlaced(std::vector{bandage.img.get()}, {at(-20, 4, 0)});
  ear.onBandageRemove();
  runFor(1);
  std::vector<double> grown;
  for (const auto& m : ear.mushrooms) grown.push_back(m->scaleX());
  EXPECT_THAT(grown, ::testing::Pointwise(::testing::DoubleNear(1e-6), {1.0, 1.11, 1.45}));
}

// The cold body's thermometer target, the thermometer's outline and the throat picture.
TEST_F(PatientTest, TheColdBodyMarksTheArmpitAndTheThroat) {
  auto& body = dynamic_cast<clinic::patient::BodyCold&>(*patient("girl", 3).body);
  expectPlaced(std::vector{body.hitarea.get()}, {at(-71.66, 135.05, -0.08, 0.7)});
  expectReach(*body.hitarea, 35);
  EXPECT_TRUE(shows(body.white.get(), "thermometer/new_thermo_white"));
  expectPlaced(std::vector{body.white.get()}, {at(-81.51, 163.22, M_PI + 0.7, 0.7)});
  EXPECT_DOUBLE_EQ(body.white->alpha(), 0.5);
  EXPECT_FALSE(body.white->visible());
  EXPECT_TRUE(shows(body.gerkle.get(), "gerkle"));
  expectPlaced(std::vector{body.gerkle.get()}, {at(-29.5, 24.56, 0)});
  // The left arm lifts in 0.3 s for the thermometer; under the arm the patient smiles for 2 s.
  body.prepare();
  runFor(0.3);
  EXPECT_NEAR(body.leftHandImg->rotation(), 0.35, 1e-6);
  auto thermometer = runtime::make<clinic::items::ThermometerDrag>();
  body.addChild(thermometer.get());
  body.putThermometer(thermometer.get());
  Face& face = *child_->face;
  EXPECT_EQ(face.currentEmotion, "eSypsosi2");
  runFor(0.2);
  expectPlaced(std::vector{thermometer.get()}, {at(-70.13, 137.77, 0, 0.57)});
  runFor(0.3);
  // The reading that follows needs the case's table, which this visit has not.
  tween::BasicTween::killTweensOf(runtime::Value(thermometer));
  EXPECT_NEAR(body.leftHandImg->rotation(), 0, 0.05) << "the arm comes down in 0.4 s";
  runFor(1.3);
  EXPECT_EQ(face.currentEmotion, "eSypsosi2");
  runFor(0.3);
  EXPECT_EQ(face.currentEmotion, "EmotionNeutral");
}

// The dentist's swollen cheek with its pain and the open mouth as their tables build them: the
// germs, the bad tooth, the thirteen teeth with each character's caries and dirt, and the
// syringe's target and outline.
TEST_P(PatientOfEachCharacter, TheDentistsCheekAndOpenMouthAreBuiltFromTheirTables) {
  using clinic::patient::props::Tooth;
  using engine::display::Image;
  const std::string character = GetParam();
  Face& face = *patient(character, 4).face;
  EXPECT_TRUE(shows(face.big_cheek.get(), "big_cheek"));
  EXPECT_DOUBLE_EQ(face.big_cheek->scaleX(), 0.55);
  EXPECT_DOUBLE_EQ(face.pain->rotation(), 1.03);
  auto& pain = dynamic_cast<clinic::patient::props::Pain&>(*face.pain);
  expectPlaced(std::vector{pain.spr1.get(), pain.spr2.get(), pain.spr3.get()},
               {at(0, 0, 0), at(0, 0, 0.9), at(0, 0, -0.9)});
  auto open = runtime::make<clinic::patient::BigMouth>();
  face.addChild(open.get());
  auto& mouth = *open->mouth;
  const auto germs = childrenOf<clinic::patient::props::Microbe>(mouth);
  expectPlaced(germs, {at(-70.46, -74.06, 1.41, 0.64), at(23.51, -70.34, 1.43, 0.7),
                       at(-71.57, 21.68, -0.66, 0.7), at(30.49, 69.88, -1.95, 0.7),
                       at(84.81, 43.77, -2.1, 0.7)});
  // A germ's kind k gives its stalk "microb_" + k and its burst's colour.
  const uint32_t colours[] = {2838738, 5571406, 15779840, 41895};
  for (size_t i = 0; i < germs.size(); ++i) {
    EXPECT_EQ(germs[i]->id, static_cast<int>(i + 1));
    EXPECT_DOUBLE_EQ(germs[i]->startRotatation, germs[i]->rotation());
    int kind = 0;
    for (int k = 1; k <= 4; ++k) {
      if (shows(germs[i]->stem.get(), ("microb_" + std::to_string(k)).c_str())) kind = k;
    }
    ASSERT_NE(kind, 0) << "germ " << i + 1;
    EXPECT_EQ(germs[i]->color, colours[kind - 1]) << "germ " << i + 1;
  }
  expectPlaced(std::vector{open->bigT.get()}, {at(-101, 50, -0.72, 0.55)});
  expectPlaced(std::vector{open->badTooth.get()}, {at(-74.52, 27.28, 0, 0.39)});
  expectReach(*open->badTooth, 19.5);
  auto& bad = *open->bigT;
  EXPECT_TRUE(shows(bad.bck.get(), "badt_dantena_back"));
  expectPlaced(std::vector{bad.bck.get()}, {at(-4.5, -46, 0)});
  EXPECT_TRUE(shows(bad.smile.get(), "face_smile"));
  expectPlaced(std::vector{bad.smile.get()}, {at(48.11, -2.39, 0.76)});
  EXPECT_TRUE(shows(bad.wound.get(), "badt_dantena"));
  expectPlaced(std::vector{bad.wound.get()}, {at(6.5, -23.5, 0)});
  EXPECT_TRUE(shows(bad.yelow.get(), "bad_geltonas"));
  const auto teeth = childrenOf<Tooth>(mouth);
  expectPlaced(
      teeth,
      {at(-74.68, -91.16, -0.11, 0.71), at(-47.9, -89.77, -0.04, 0.76),
       at(-16.5, -93.63, -0.02, 0.99), at(18.76, -93.66, 0, 1), at(49.43, -90.75, 0.02, 0.75),
       at(75.6, -93.73, 0.05, 0.72), at(-63.68, 73.16, -2.75, 0.7), at(-36.75, 82.33, -2.99, 0.7),
       at(-8.61, 86.16, 3.13, 0.75), at(19.42, 85.23, 3.01, 0.75), at(46.05, 78.4, 2.93, 0.7),
       at(71.21, 69.03, 2.72, 0.7), at(94.82, 55, 2.52, 0.7)});
  std::vector<int> caries;
  for (size_t i = 0; i < teeth.size(); ++i) {
    SCOPED_TRACE("tooth " + std::to_string(i));
    const Tooth& tooth = *teeth[i];
    const bool bottom = i > 5;
    EXPECT_EQ(tooth.id, static_cast<int>(i));
    EXPECT_EQ(tooth.bottom, bottom);
    EXPECT_TRUE(shows(tooth.getChildAt(0), "tooth_white"));
    EXPECT_DOUBLE_EQ(tooth.getChildAt(0)->scaleX(), 0.5);
    if (!tooth.carFree) {
      caries.push_back(static_cast<int>(i));
      EXPECT_TRUE(shows(tooth.carr.get(), "cleaner/kariesas"));
      expectPlaced(std::vector{tooth.carr.get()}, {at(18.74, 36.76, 3.08, 0.61)});
    }
    const std::string dirt = character == "girl" ? (bottom ? "tooth_white_g" : "tooth_white_g2")
                                                 : "dirty" + std::to_string(i % 6 + 1);
    EXPECT_TRUE(shows(tooth.yelow.get(), dirt.c_str())) << dirt;
    EXPECT_DOUBLE_EQ(tooth.yelow->scaleX(), character != "girl" && bottom ? -0.5 : 0.5);
    EXPECT_DOUBLE_EQ(tooth.yelow->scaleY(), 0.5);
  }
  if (character == "boy") {
    EXPECT_EQ(caries, (std::vector{1, 2, 4, 5, 6, 7, 9, 11, 12}));
  } else {
    EXPECT_THAT(caries, ::testing::AnyOf(std::vector{2, 3, 5, 9, 11}, std::vector{1, 3, 7, 9, 10}));
  }
  expectPlaced(std::vector{open->syringe_hit.get()}, {{-71, 49, 0, kAny, kAny}});
  expectReach(*open->syringe_hit, 50);
  Image& outline = *open->siluet;
  EXPECT_TRUE(shows(&outline, "syringe/siluet"));
  expectPlaced(std::vector{&outline}, {at(-62.26, 48.15, -0.46, 0.66)});
  EXPECT_DOUBLE_EQ(outline.alpha(), 0.75);
  EXPECT_FALSE(outline.visible());
  // The syringe slides to the gum, then into it, and the outline goes.
  auto syringe = runtime::make<clinic::items::SyringeDrag>();
  face.addChild(syringe.get());
  open->putSyrenge(syringe.get());
  EXPECT_EQ(face.currentEmotion, "D_SUSIRAUKUSI");
  // The first stop is passed through within a frame, so it is looked for in every frame.
  bool atGum = false;
  const double dt = 1 / platform::display::Stage::instance().frameRate();
  for (double t = 0; t < 0.85; t += dt) {
    runFor(dt);
    atGum =
        atGum || (std::abs(syringe->x() + 59.95) < 1e-6 && std::abs(syringe->y() - 46.82) < 1e-6 &&
                  std::abs(syringe->scaleX() - 0.65) < 1e-6);
  }
  EXPECT_TRUE(atGum) << "the syringe stops at (-59.95, 46.82) at scale 0.65";
  EXPECT_EQ(outline.parent(), nullptr);
  expectPlaced(std::vector{syringe.get()}, {at(-75.92, 55.16, 0, 0.65)});
  open->removeFromParent(true);
  // The face's own open mouth, and the eyes' areas moved up and in to make room.
  face.makeBigMouth();
  EXPECT_DOUBLE_EQ(face.newMouth->scaleX(), 0.59);
  expectPlaced(std::vector{face.hit_left_eye.get(), face.hit_right_eye.get()},
               {{-42, -65, 0, kAny, kAny}, {42, -65, 0, kAny, kAny}});
  expectReach(*face.hit_left_eye, 35);
  expectReach(*face.hit_right_eye, 35);
  runFor(0.5);
  EXPECT_DOUBLE_EQ(face.mouthPosY(), character == "afro" ? -64 : -60);
  EXPECT_DOUBLE_EQ(face.hairAddPos, character == "girl" ? -20 : 0);
  EXPECT_DOUBLE_EQ(face.noseAddPos, character == "girl" ? 0 : -10);
}

// Each leaf taken off shows the next of five reactions for 1.2 s, and the list wraps.
TEST_F(PatientTest, LeavesTakenOffReactInTurnFor1_2SecondsEach) {
  Child& child = patient("girl", 1);
  runFor(0.5);
  std::vector<clinic::patient::Leaf*> leaves = childrenOf<clinic::patient::Leaf>(*child.body);
  for (auto* leaf : childrenOf<clinic::patient::Leaf>(*child.handZoom)) leaves.push_back(leaf);
  const char* wanted[] = {"eSypsosi", "eSypsosi", "eJaustukasOoo",
                          "eSypsosi", "eSypsosi", "eSypsosi"};
  ASSERT_EQ(leaves.size(), std::size(wanted));
  for (size_t i = 0; i < leaves.size(); ++i) {
    SCOPED_TRACE("leaf " + std::to_string(i + 1));
    tap(*leaves[i]);
    EXPECT_EQ(child.face->currentEmotion, wanted[i]);
    runFor(1.1);
    EXPECT_EQ(child.face->currentEmotion, wanted[i]);
    runFor(0.2);
    EXPECT_EQ(child.face->currentEmotion, child.face->neutralPosition());
  }
}

// Foam on the face smiles for 0.5 s, on the dirt spot or off it; on it, the spot turns clean.
TEST_F(PatientTest, FoamOnTheFaceSmilesHalfASecondAndCleansTheSpot) {
  Face& face = *patient("girl", 1).face;
  runFor(0.5);
  face.drawFoam(Point(-300, -300));
  EXPECT_EQ(face.currentEmotion, "eSypsosi");
  runFor(0.4);
  EXPECT_EQ(face.currentEmotion, "eSypsosi");
  runFor(0.2);
  EXPECT_EQ(face.currentEmotion, face.neutralPosition());
  auto& gall = *childrenOf<clinic::patient::Gall>(*face.faceItemsHolder).at(0);
  face.drawFoam(*face.globalToLocal(*gall.localToGlobal(Point(0, 0))));
  EXPECT_TRUE(gall.isClear);
  runFor(0.35);
  EXPECT_DOUBLE_EQ(gall.image_gallw->alpha(), 1);
  EXPECT_GT(gall.image_gall->alpha(), 0);
  runFor(0.7);
  EXPECT_DOUBLE_EQ(gall.image_gall->alpha(), 0);
}

// 2 s after the syringe the loose tooth wobbles through eight turns of 0.1 s, rests 1 s and
// wobbles again; once loose, its gum shrinks over 5 s.
TEST_F(PatientTest, TheBadToothWobblesInCyclesAndItsGumClosesAfterIt) {
  Face& face = *patient("girl", 4).face;
  auto open = runtime::make<clinic::patient::BigMouth>();
  face.addChild(open.get());
  auto& tooth = *open->bigT;
  open->prepareTooth();
  EXPECT_EQ(face.currentEmotion, "D_LINKSMA");
  runFor(0.9);
  EXPECT_EQ(face.currentEmotion, "D_LINKSMA");
  runFor(0.2);
  EXPECT_EQ(face.currentEmotion, face.neutralPosition());
  runFor(0.8);
  EXPECT_FALSE(tooth.touchable());
  runUntil([&] { return tooth.touchable(); }, 0.2, "the wobble 2 s after the syringe");
  // The turns are where the picture's turning changes direction, then where it comes to rest.
  std::vector<double> turns;
  double last = 0, direction = 0, stillFrom = -1;
  const double dt = 1 / platform::display::Stage::instance().frameRate();
  for (double t = 0; t < 1.75; t += dt) {
    runFor(dt);
    const double r = tooth.img->rotation(), step = r - last;
    if (step != 0 && direction != 0 && (step > 0) != (direction > 0)) turns.push_back(last);
    if (step != 0) direction = step;
    if (step == 0 && r == 0 && stillFrom < 0 && !turns.empty()) stillFrom = t;
    if (step != 0) stillFrom = -1;
    last = r;
  }
  turns.push_back(last);
  const std::vector<double> wanted = {-0.05, 0.08, -0.1, 0.1, -0.1, 0.08, -0.05, 0};
  ASSERT_EQ(turns.size(), wanted.size());
  for (size_t i = 0; i < wanted.size(); ++i) EXPECT_NEAR(turns[i], wanted[i], 1e-3) << "turn " << i;
  EXPECT_NEAR(stillFrom, 0.8, 2 * dt) << "one cycle lasts 0.8 s";
  runFor(0.1);
  EXPECT_LT(tooth.img->rotation(), -0.01) << "the next cycle starts 1 s after the last";
  tooth.removeImages();
  runFor(5.1);
  expectPlaced(std::vector{tooth.bck.get(), tooth.wound.get()},
               {at(-4.5, -18, 0, 0.46), at(-1, -9, 0, 0.46)});
  open->removeFromParent(true);
}

// The cold case's throat: its size on the face and the mouth's drop, the teeth picture, the
// opening and closing sizes, the mist's reach, and the seven kinds of bacteria with their tints.
TEST_P(PatientOfEachCharacter, TheThroatOpensToItsSizesWithItsKindsOfBacteria) {
  using clinic::patient::Bacila;
  using clinic::patient::ColdMouth;
  const std::string character = GetParam();
  Face& face = *patient(character).face;
  face.openMouth();
  auto& throat = dynamic_cast<ColdMouth&>(*face.coldMouth);
  EXPECT_DOUBLE_EQ(throat.scaleX(), 0.4);
  EXPECT_EQ(face.mouth->parent(), nullptr) << "the throat takes the mouth's place";
  runFor(0.5);
  EXPECT_DOUBLE_EQ(face.mouthPosY(), character == "girl" ? -15 : -30);
  expectPlaced(std::vector<engine::display::DisplayObject*>{throat.maske.get(), throat.lips.get(),
                                                            throat.bacilasHolder.get()},
               {at(0, 0, 0, 1), at(0, 0, 0, 1), at(0, 0, 0, 1)});
  engine::display::Image* teeth = nullptr;
  for (auto* picture : childrenOf<engine::display::Image>(*throat.mouth)) {
    if (shows(picture, "dantys_visi")) teeth = picture;
  }
  ASSERT_NE(teeth, nullptr);
  expectPlaced(std::vector{teeth}, {at(-97.15, -93.24, 0, 0.896551724137931)});
  EXPECT_TRUE(throat.hit(Point(179, 0)));
  EXPECT_FALSE(throat.hit(Point(180, 0)));
  EXPECT_FALSE(throat.hit(Point(0, -180)));
  ASSERT_EQ(throat.bacilas.size(), 15u);
  for (const auto& b : throat.bacilas) EXPECT_DOUBLE_EQ(b->life, 20);
  throat.close();
  runFor(0.4);
  expectPlaced(std::vector<engine::display::DisplayObject*>{throat.maske.get(), throat.lips.get(),
                                                            throat.bacilasHolder.get()},
               {at(120, 85, 0, 0.1), at(0, 0, 0, 0.1), at(0, 0, 0, 0.1)});
  // Enough bacteria to meet every kind: each kind's skeleton with its tint, and no other.
  const std::map<std::string, int> kinds = {{"mikrobas1", 0x7E05C0}, {"mikrobas2", 0x4102C4},
                                            {"mikrobas3", 0x02C4AB}, {"mikrobas4", 0x0B84FD},
                                            {"mikrobas5", 0x83D20B}, {"mikrobas6", 0xCAD30A},
                                            {"mikrobas7", 0x27D509}};
  runtime::Random::seed(7);
  std::map<std::string, int> met;
  for (int i = 0; i < 80; ++i) {
    auto b = runtime::make<Bacila>();
    met[b->name->getProperty("name").toString()] =
        static_cast<int>(b->name->getProperty("color").toNumber());
    b->dispose();
  }
  EXPECT_EQ(met, kinds);
}

// The splinter case's props where their tables put them, with their pictures: on the helmet and
// the face, on the body and on the zoomed hand, which the afro character has with two splinters
// and galls and slots of its own.
TEST_P(PatientOfEachCharacter, TheSplinterCasePropsLieWhereTheirTablesPutThem) {
  using clinic::items::PlasterPosition;
  using clinic::patient::Gall;
  using clinic::patient::Leaf;
  const std::string character = GetParam();
  const bool afro = character == "afro";
  Child& child = patient(character, 1);
  Face& face = *child.face;
  auto galls = [](engine::display::DisplayObjectContainer& holder, const char* prefix, size_t n) {
    const auto found = childrenOf<Gall>(holder);
    ASSERT_EQ(found.size(), n);
    for (size_t i = 0; i < n; ++i) {
      const std::string name = prefix + std::to_string(i + 1);
      EXPECT_TRUE(shows(found[i]->image_gall.get(), name.c_str())) << name;
      EXPECT_TRUE(shows(found[i]->image_gallw.get(), (name + "w").c_str())) << name;
    }
  };
  auto leaves = [](engine::display::DisplayObjectContainer& holder, std::vector<int> ids) {
    std::vector<int> found;
    for (Leaf* leaf : childrenOf<Leaf>(holder)) found.push_back(leaf->id);
    EXPECT_EQ(found, ids);
  };
  // The helmet's sticks keep scale 1; the face's dirt spot and plaster slot.
  expectPlaced(childrenOf<clinic::patient::Stick>(
                   dynamic_cast<engine::display::DisplayObjectContainer&>(*face.helmet)),
               {at(-154.5, 185.24, 0.02), at(-134.31, 207.78, -0.76), at(145.57, 223.45, -2.42),
                at(149.72, 23.35, 2.46)});
  expectPlaced(childrenOf<Gall>(*face.faceItemsHolder), {at(30.48, 92.35, 0, 0.57)});
  galls(*face.faceItemsHolder, "head_", 1);
  expectPlaced(childrenOf<PlasterPosition>(*face.faceItemsHolder), {at(1.21, 80.47, 1.55, 0.37)});
  // The body: three arm pictures, two slots, two galls, two leaves and the tummy.
  auto& body = dynamic_cast<clinic::patient::BodySplinters&>(*child.body);
  const Placed outerArm = character == "girl"  ? Placed{78.47, 58.24, -0.29, -0.67, 0.67}
                          : character == "boy" ? Placed{78.47, 54.49, -0.29, -0.67, 0.67}
                                               : Placed{84.72, 54.24, -0.29, -0.67, 0.67};
  expectPlaced(std::vector<engine::display::DisplayObject*>{body.handjfl.get(), body.handjfl3.get(),
                                                            body.handjfl2.get()},
               {at(-68.65, 47.41, 0.39, 0.67), at(-171.8, 46.24, 0.61, 0.67), outerArm});
  EXPECT_TRUE(shows(body.handjfl.get(), "handhalf"));
  EXPECT_TRUE(shows(body.handjfl3.get(), "handhalf2"));
  EXPECT_TRUE(shows(body.handjfl2.get(), "handhalf"));
  expectPlaced(childrenOf<PlasterPosition>(body),
               {at(-149.58, 104.32, 0.75, 0.22), at(-99.94, 181.16, 2.34, 0.3)});
  expectPlaced(childrenOf<Gall>(body), {at(-151.28, 102.99, 0, 0.44), at(-97.3, 186.32, 0, 0.59)});
  galls(body, "body_", 2);
  expectPlaced(childrenOf<Leaf>(body),
               {at(-148.07, 108.27, -1.58, 0.73), at(-96.51, 182.51, -0.64, 0.66)});
  leaves(body, {9, 8});
  expectPlaced(std::vector{body.stomacArea.get()}, {at(5, 234.38, 0.09, 0.98)});
  expectReach(*body.stomacArea, 49);
  // The zoomed hand.
  auto& hand = *child.handZoom;
  EXPECT_TRUE(shows(hand.image.get(), "hand_zoom"));
  expectPlaced(childrenOf<Gall>(hand),
               afro ? std::vector{at(-7.61, -45.8, -0.17, 0.57), at(25.62, 10.24, 0, 0.57),
                                  at(-28.7, 56.85, 0, 0.57), at(26.3, 73.63, 0, 0.57)}
                    : std::vector{at(-7.62, -43.12, 0, 0.57), at(19.25, 17.5, 0, 0.57),
                                  at(-33.12, 48.63, 0, 0.57), at(26.5, 66.75, 0, 0.57)});
  galls(hand, "hand_", 4);
  std::vector<Placed> splinters = {at(10.35, 90.52, 1.32), at(56.21, 54.61, 0.23)};
  if (!afro) splinters.push_back(at(3.53, 28.42, -0.58));
  expectPlaced(childrenOf<clinic::patient::Splinter>(hand), splinters);
  expectPlaced(childrenOf<Leaf>(hand),
               {at(-9.22, -36.78, 0.39, 0.77), at(-31.51, 52.28, -0.87, 0.67),
                at(15.26, 14.7, 0.49, 0.73), at(19.67, 64.55, 1.81, 0.75)});
  leaves(hand, {3, 2, 4, 1});
  expectPlaced(childrenOf<PlasterPosition>(hand),
               afro ? std::vector{at(-9.37, -44.37, 3.06, 0.34), at(27.49, 9, 2, 0.46),
                                  at(-32.36, 55.28, 2.65, 0.41), at(29.86, 69.75, -2.22, 0.36)}
                    : std::vector{at(-34.95, 49.58, 2.56, 0.41), at(29.21, 64.21, -2.22, 0.36),
                                  at(18.62, 14.82, 2, 0.46), at(-10.65, -44.34, -2.99, 0.34)});
}

// The bee-sting case's bumps, moustache, pot and pot bee where their tables put them.
TEST_F(PatientTest, TheHoneyCasePropsLieWhereTheirTablesPutThem) {
  using clinic::patient::BiteBump;
  Child& child = patient("girl", 5);
  Face& face = *child.face;
  expectPlaced(childrenOf<BiteBump>(*face.faceItemsHolder),
               {at(-64.11, 80.86, 1.9, 1.06), at(5.41, -66.69, -1.34, 1.27)});
  expectPlaced(std::vector{face.moustache.get()}, {at(-35, 18, 0)});
  EXPECT_TRUE(shows(face.moustache->img.get(), "medaus_usai"));
  auto& body = dynamic_cast<clinic::patient::BodyHoney&>(*child.body);
  EXPECT_TRUE(shows(body.bodyImg.get(), "body_onhand_dressed"));
  // The first bump lies at the screen's edge, its sting turned to 0.64 (about π − 2.5) so that
  // it points into the screen, where a finger reaches it.
  expectPlaced(childrenOf<BiteBump>(body),
               {at(-161.54, 122.45, 0.64, 0.67), at(-112.5, 150.58, -0.43, 0.98)});
  auto& hand = dynamic_cast<clinic::patient::HandHoney&>(*child.handZoom);
  EXPECT_TRUE(shows(hand.image.get(), "hand_zoom"));
  EXPECT_DOUBLE_EQ(hand.image->scaleX(), 0.8);
  // The first and the last bump of the hand sit at the right edge of a 2:3 screen: their stings
  // are turned to point into the hand (3.63 and 3.08), for the same reason.
  expectPlaced(childrenOf<BiteBump>(hand),
               {at(-1.98, 43.74, 3.63, 1.27), at(-0.82, -3.23, -1.97), at(-47.47, -5.84, -1.08),
                at(36.22, -48.01, 3.08, 0.83)});
  expectPlaced(childrenOf<clinic::patient::HoneyPot>(hand), {at(7.38, -8.83, 0.31)});
  expectPlaced(std::vector{hand.sirsesMcs.at(0).get()}, {at(7.73, 0.16, 0, 0.7)});
  // A bump, bottom to top: the wide pad, the swelling, the sting, the skin over its root.
  auto& bump = *childrenOf<BiteBump>(*face.faceItemsHolder).at(0);
  ASSERT_EQ(bump.numChildren(), 4);
  auto* pad = bump.getChildAt(0);
  EXPECT_TRUE(shows(pad, "kvd"));
  expectPlaced(std::vector{pad}, {at(-20, -20, 0, 2.5)});
  EXPECT_DOUBLE_EQ(pad->alpha(), 0);
  EXPECT_EQ(bump.getChildAt(1), bump.wound.get());
  EXPECT_TRUE(shows(bump.wound.get(), "bump"));
  expectPlaced(std::vector{bump.wound.get()}, {at(-4, 0, 0)});
  EXPECT_EQ(bump.getChildAt(2), bump.splinter.get());
  EXPECT_EQ(bump.getChildAt(3), bump.bump_over.get());
  EXPECT_TRUE(shows(bump.bump_over.get(), "bump_over"));
  expectPlaced(std::vector{bump.bump_over.get()}, {at(4, 1, 0)});
  const auto sting = childrenOf<engine::display::Image>(*bump.splinter);
  ASSERT_EQ(sting.size(), 2u);
  EXPECT_TRUE(shows(sting[0], "splinter"));
  EXPECT_TRUE(shows(sting[1], "kvd"));
  expectPlaced(std::vector{sting[1]}, {{0, kAny, 0, 3, 2}});
  EXPECT_DOUBLE_EQ(sting[1]->alpha(), 0);
  // The patient's bee: its wings, mirrored one of the other, and its body.
  auto& honey = *clinic::scene::Scene::honeyTable.operator->();
  auto& flyer = *honey.sirses.at(0);
  EXPECT_DOUBLE_EQ(flyer.y(), -100);
  expectPlaced(std::vector{flyer.wingl.get(), flyer.wingr.get()},
               {{-4, 5, kAny, -1, 1}, {4, 5, kAny, 1, 1}});
  for (auto* wing : {flyer.wingl.get(), flyer.wingr.get()}) {
    EXPECT_TRUE(shows(wing, "sirse_wing"));
    EXPECT_DOUBLE_EQ(wing->pivotX(), 4);
    EXPECT_DOUBLE_EQ(wing->pivotY(), 20);
  }
  EXPECT_TRUE(shows(flyer.sirse->getChildAt(flyer.sirse->numChildren() - 1), "sirse"));
}

// The X-ray body of each character: the broken limb, its swing and its healed look with the
// cast's target; and the X-ray view: the skeleton, the animated parts and the sound points.
TEST_P(PatientOfEachCharacter, TheXrayBodyAndViewAreBuiltFromTheirTables) {
  using engine::display::DisplayObject;
  const std::string character = GetParam();
  const bool girl = character == "girl", afro = character == "afro";
  Child& child = patient(character, 2);
  auto& body = dynamic_cast<clinic::patient::BodyRentgen&>(*child.body);
  EXPECT_TRUE(shows(body.bodyImg.get(), "body_dress2"));
  EXPECT_DOUBLE_EQ(body.bodyImg->scaleX(), 2.0 / 3);
  auto childrenAre = [](engine::display::DisplayObjectContainer& holder,
                        const std::vector<DisplayObject*>& order) {
    ASSERT_EQ(holder.numChildren(), static_cast<int>(order.size()));
    for (size_t i = 0; i < order.size(); ++i) {
      EXPECT_EQ(holder.getChildAt(static_cast<int>(i)), order[i]) << "child " << i;
    }
  };
  auto pivotIs = [](const DisplayObject& o, double x, double y) {
    EXPECT_DOUBLE_EQ(o.pivotX(), x);
    EXPECT_DOUBLE_EQ(o.pivotY(), y);
  };
  if (afro) {
    auto& leg = *dynamic_cast<clinic::patient::BodyRentgenAfro&>(body).leg;
    childrenAre(body, {body.getChildAt(0), body.rightHandImg.get(), body.leftHandImg.get(),
                       body.bodyImg.get(), &leg});
    EXPECT_TRUE(shows(body.getChildAt(0), "body_dress2_back"));
    EXPECT_TRUE(shows(&leg, "broken_leg"));
    expectPlaced(std::vector<DisplayObject*>{&leg, body.rightHandImg.get(), body.leftHandImg.get()},
                 {at(-54.71, 321.72, 0, 0.67),
                  at(47.88, 79.58, 0.03, 0.67),
                  {-43.7, 78.35, -0.02, -0.67, 0.67}});
    for (auto* hand : {body.rightHandImg.get(), body.leftHandImg.get()}) {
      EXPECT_TRUE(shows(hand, "hand"));
      pivotIs(*hand, 18, 20);
    }
    body.prepareHand();
    EXPECT_TRUE(shows(&leg, "broken_leg_2"));
    expectPlaced(std::vector{body.handHit.get()}, {{-20, 370, 0, kAny, kAny}});
  } else {
    childrenAre(body,
                {body.handjfl.get(), body.hand.get(), body.rightHandImg.get(), body.bodyImg.get()});
    EXPECT_TRUE(shows(body.handjfl.get(), "handhalf"));
    EXPECT_TRUE(shows(body.hand.get(), "bodyrentgen_hand"));
    EXPECT_TRUE(shows(body.rightHandImg.get(), "hand"));
    expectPlaced(
        std::vector<DisplayObject*>{body.handjfl.get(), body.hand.get(), body.rightHandImg.get()},
        girl ? std::vector{at(-27.18, 78.78, 0.98, 0.67), at(-115.81, 143.76, kAny, 0.67),
                           at(32.02, 72, -0.03, 0.67)}
             : std::vector{at(-45.95, 78.67, 0.83, 0.67), at(-138.29, 156.66, kAny, 0.67),
                           at(39.23, 73.09, -0.05, 0.67)});
    pivotIs(*body.handjfl, 47, 33);
    pivotIs(*body.hand, girl ? 228 : 28, girl ? 105 : 24);
    pivotIs(*body.rightHandImg, 18, 20);
    // The forearm swings between its two angles, a second each way, until stopped at rest.
    double low = 10, high = -10;
    const double dt = 1 / platform::display::Stage::instance().frameRate();
    for (double t = 0; t < 2.2; t += dt) {
      runFor(dt);
      low = std::min(low, body.hand->rotation());
      high = std::max(high, body.hand->rotation());
    }
    EXPECT_NEAR(low, girl ? -0.3 : 0.1, 0.005);
    EXPECT_NEAR(high, girl ? -0.1 : 0.3, 0.005);
    body.stopMove();
    runFor(1.1);
    EXPECT_NEAR(body.hand->rotation(), girl ? -0.2 : 0.2, 1e-6);
    body.prepareHand();
    EXPECT_TRUE(shows(body.hand.get(), "bodyrentgen_hand_healed"));
    expectPlaced(std::vector{body.hand.get(), body.handjfl.get()},
                 {girl ? at(-111.26, 168.03, 0.05, 0.67) : at(-116.73, 198.5, -1.2, 0.67),
                  at(-49.56, 85.88, 0.43, 0.67)});
    expectPlaced(std::vector{body.handHit.get()}, {{-28, 191, 0, kAny, kAny}});
  }
  expectReach(*body.handHit, 70);
  // The cast slides onto the limb and its bandage fades in: the arm's two pieces around it.
  auto cast = runtime::make<clinic::items::GypsDrag>();
  child.addChild(cast.get());
  body.putGyps(cast.get());
  runFor(afro ? 0.55 : 0.35);
  expectPlaced(std::vector{cast.get()},
               {afro ? at(-26.66, 360.56, 0, 0.69) : at(-34.66, 172.56, 0, 1.07)});
  runFor(0.35);
  const auto pictures = childrenOf<engine::display::Image>(body);
  auto pictureOf = [&](const char* texture) -> engine::display::Image* {
    for (auto* picture : pictures) {
      if (shows(picture, texture)) return picture;
    }
    return nullptr;
  };
  if (afro) {
    auto* bandage = pictureOf("broken_leg_bintas");
    ASSERT_NE(bandage, nullptr);
    expectPlaced(std::vector{bandage}, {at(-68.95, 320.05, 0, 0.67)});
    EXPECT_DOUBLE_EQ(bandage->alpha(), 1);
    EXPECT_DOUBLE_EQ(cast->alpha(), 0);
  } else {
    auto* over = pictureOf("bintasg1");
    auto* under = pictureOf("bintasg2");
    ASSERT_NE(over, nullptr);
    ASSERT_NE(under, nullptr);
    expectPlaced(std::vector{over, under},
                 girl ? std::vector{at(-98.69, 44.98, 0, 1.1), at(-88.49, 41.49, 0, 1.16)}
                      : std::vector{at(-89.6, 39.92, 0, 1.13), at(-94.55, 39.47, 0, 1.2)});
    EXPECT_DOUBLE_EQ(over->alpha(), 1);
    EXPECT_DOUBLE_EQ(under->alpha(), 1);
    EXPECT_LT(body.getChildIndex(under), body.getChildIndex(cast.get()));
    EXPECT_LT(body.getChildIndex(cast.get()), body.getChildIndex(over));
  }
  // The view: backdrop, skeleton (and the forearm), pain spot, sound points, chest, face, legs.
  auto& view = *child.body_rentgen;
  EXPECT_FALSE(view.maske->visible());
  auto& holder = *view.holder;
  std::vector<DisplayObject*> parts;
  for (int i = 0; i < holder.numChildren(); ++i) parts.push_back(holder.getChildAt(i));
  const Placed skeleton = at(-100, -256, 0, 2.0 / 3), backdrop{-450, -600, 0, kAny, kAny};
  auto clip = [](double x, double y, double scaleX, double scaleY) {
    return Placed{x, y, kAny, scaleX, scaleY};
  };
  auto point = [](double x, double y) { return Placed{x, y, kAny, kAny, kAny}; };
  const std::vector<Placed> soundPoints = {point(0, 120), point(0, -100), point(0, 330)};
  std::vector<Placed> rows;
  if (girl) {
    rows = {backdrop, at(-117.98, 125.73, -0.2, 0.67), skeleton, clip(-160, 120, 0.7, 0.7),
            point(-150, 120)};
  } else if (afro) {
    rows = {backdrop, skeleton, skeleton, clip(-20, 370, 0.7, 0.7), point(-20, 370)};
  } else {
    rows = {backdrop, skeleton, at(-127.51, 132.17, 0.19, 0.67), clip(-130, 170, 0.7, 0.7),
            point(-120, 170)};
  }
  rows.insert(rows.end(), soundPoints.begin(), soundPoints.end());
  rows.push_back(clip(3, 110, 0.3, 0.3));
  rows.push_back(clip(afro ? -40 : -37, -43, 0.55, 0.55));
  if (!afro) {
    rows.push_back(clip(5, 275, 0.52, 0.52));
    rows.push_back(clip(5, 275, -0.52, 0.52));
  }
  expectPlaced(parts, rows);
  ASSERT_GE(parts.size(), 5u);
  EXPECT_TRUE(shows(parts[0], "blackback"));
  EXPECT_DOUBLE_EQ(parts[0]->width(), 700);
  EXPECT_DOUBLE_EQ(parts[0]->height(), 1200);
  EXPECT_TRUE(shows(parts[girl ? 2 : 1], "bodyrentgen_black"));
  pivotIs(*parts[girl ? 2 : 1], 343, 306);
  if (afro) {
    EXPECT_TRUE(shows(parts[2], "bodyrentgen_black_kunas"));
  } else {
    EXPECT_TRUE(shows(parts[girl ? 1 : 2], "bodyrentgen_blasckhand"));
    pivotIs(*parts[girl ? 1 : 2], girl ? 228 : 38, girl ? 105 : 24);
  }
  EXPECT_EQ(parts[4], view.hitpoint.get());
  EXPECT_EQ(parts[5], view.hitpoint_pl.get());
  EXPECT_EQ(parts[6], view.hitpoint_mth.get());
  EXPECT_EQ(parts[7], view.hitpoint_leg.get());
}

// Each character's bone puzzle: the limb's pictures and every piece's start and place as the
// tables give them; pieces dragged to their places snap in and the limb's two parts move to
// their healed places.
TEST_P(PatientOfEachCharacter, TheBonePuzzleLaysOutItsPiecesAndHealsTheLimb) {
  using clinic::patient::BrokenBone;
  using engine::display::DisplayObject;
  using engine::display::Image;
  const std::string character = GetParam();
  const bool girl = character == "girl", afro = character == "afro";
  patient(character, 2);
  std::map<std::string, int> played;
  auto assets = Game::assets();
  tools::utils::SoundManager::init([&played, assets](const std::string& name) {
    ++played[name];
    return assets->getSound(name);
  });
  Ref<clinic::patient::RentgenWindow> window;
  if (girl) window = runtime::make<clinic::patient::RentgenWindow1>();
  if (character == "boy") window = runtime::make<clinic::patient::RentgenWindow2>();
  if (afro) window = runtime::make<clinic::patient::RentgenWindow3>();
  scene<ChildScene>()->addChild(window.get());
  runFor(0.5);
  engine::display::Sprite* all = nullptr;
  for (int i = 0; i < window->numChildren(); ++i) {
    if (auto* found = dynamic_cast<engine::display::Sprite*>(window->getChildAt(i))) all = found;
  }
  ASSERT_NE(all, nullptr);
  // The backdrop and the limb: its two moving parts under the whole picture.
  const auto pictures = childrenOf<Image>(*all);
  ASSERT_EQ(pictures.size(), 4u);
  EXPECT_TRUE(shows(pictures[0], "blackback"));
  EXPECT_TRUE(shows(pictures[1], "bigblackhand1"));
  EXPECT_TRUE(shows(pictures[2], "bigblackhand2"));
  EXPECT_TRUE(shows(pictures[3], "bigblackhand"));
  EXPECT_DOUBLE_EQ(pictures[0]->width(), 384);
  EXPECT_DOUBLE_EQ(pictures[0]->height(), 612);
  std::vector<Placed> limb =
      afro ? std::vector{at(0, -50, 0, kAny), at(214.69, 5.37, 0, 0.55), at(77.81, 5.82, 0, 0.55),
                         at(-18.08, -5.41, 0, 0.55)}
           : std::vector{at(0, -50, 0, kAny), at(-162.94, 119.28, -0.63, 0.55),
                         at(-168.15, 148.32, -0.68, 0.55), at(-169.02, 119.75, -0.63, 0.55)};
  limb[0].scaleX = limb[0].scaleY = kAny;
  expectPlaced(pictures, limb);
  EXPECT_EQ(pictures[3]->touchable(), !afro);
  // The pieces: start and place (x, y, rotation), all at scale 0.55.
  struct PieceRow {
    Placed start, target;
  };
  auto piece = [](double sx, double sy, double sr, double tx, double ty, double tr) {
    return PieceRow{at(sx, sy, sr, 0.55), at(tx, ty, tr, 0.55)};
  };
  std::vector<PieceRow> pieces;
  if (afro) {
    pieces = {piece(121.72, 100.62, 0.32, 167.19, 164.37, 0.01),
              piece(157.15, 270.16, -0.28, 182.93, 319.38, 0),
              piece(224.7, 77.22, 0.74, 206.89, 139.1, 0.01),
              piece(262.06, 218.16, -0.34, 216.59, 242.54, 0),
              piece(245.03, 354.96, 0.58, 221.59, 339.49, 0)};
  } else {
    pieces = {piece(190.16, 180.31, -0.97, 170.01, 222.5, -0.64),
              piece(243.12, 251.13, -0.05, 222.96, 281.6, -0.64),
              piece(299.7, 318.63, -1.2, 268.29, 345.81, -0.63),
              piece(321.12, 376.13, -1.11, 309.4, 400.04, -0.62),
              piece(260.03, 450.12, -0.92, 269.87, 416.84, -0.61),
              piece(178.16, 367.59, -0.02, 206.75, 333.84, -0.62),
              piece(121.31, 292.26, -0.37, 151.31, 255.69, -0.65)};
  }
  if (character == "boy") {
    // The first four start elsewhere; the last three are in place from the start.
    const double starts[][3] = {{293.29, 309.21, 0},
                                {333.12, 367.38, -0.09},
                                {183.73, 179.32, -0.76},
                                {236.74, 240.19, -0.98}};
    for (size_t i = 0; i < 4; ++i) {
      pieces[i].start = at(starts[i][0], starts[i][1], starts[i][2], 0.55);
    }
    for (size_t i = 4; i < 7; ++i) pieces[i].start = pieces[i].target;
  }
  const auto bones = childrenOf<BrokenBone>(*all);
  std::vector<Placed> starts, targets;
  for (const PieceRow& row : pieces) {
    starts.push_back(row.start);
    targets.push_back(row.target);
  }
  expectPlaced(bones, starts);
  ASSERT_EQ(bones.size(), pieces.size());
  for (size_t i = 0; i < bones.size(); ++i) {
    SCOPED_TRACE("piece " + std::to_string(i + 1));
    const std::string texture = "bn" + std::to_string(i + 1);
    EXPECT_TRUE(shows(bones[i]->getChildAt(0), texture.c_str()));
    auto& end = *bones[i]->endPos;
    EXPECT_NEAR(end.getProperty("x").toNumber(), targets[i].x, 1e-9);
    EXPECT_NEAR(end.getProperty("y").toNumber(), targets[i].y, 1e-9);
    EXPECT_NEAR(end.getProperty("rotation").toNumber(), targets[i].rotation, 1e-9);
    EXPECT_EQ(bones[i]->isPlased, character == "boy" && i >= 4);
  }
  // Each loose piece is taken at its centre and held over its place until it gets there: the
  // arm's pieces hang 30 below the finger, the leg's hang under it by half their height and 15.
  auto stageOf = [all](double x, double y) { return all->localToGlobal(Point(x, y)); };
  for (size_t i = 0; i < bones.size(); ++i) {
    BrokenBone& bone = *bones[i];
    if (bone.isPlased) continue;
    SCOPED_TRACE("dragging piece " + std::to_string(i + 1));
    down(*stageOf(bone.x(), bone.y()));
    runFor(0.3);  // the piece turns to its place's angle
    const double h = bone.getBounds(all)->height;
    const Point finger = afro ? Point(targets[i].x, targets[i].y + h / 2 + 15)
                              : Point(targets[i].x, targets[i].y + 30);
    for (int k = 0; k < 60; ++k) move(*stageOf(finger.x + (k % 2) * 0.01, finger.y));
    up(*stageOf(finger.x, finger.y));
    runFor(0.4);
    EXPECT_TRUE(bone.isPlased);
  }
  expectPlaced(bones, targets);
  // The picture's click, each piece's pick-up and snap, the limb's healing.
  const int loose = character == "boy" ? 4 : static_cast<int>(bones.size());
  EXPECT_EQ(played["R_nuotrauka"], 1);
  EXPECT_EQ(played["Kauliuko_paemimas"], loose);
  EXPECT_EQ(played["Kauliuko_istatymas"], loose);
  EXPECT_EQ(played["Rankos_atitinimas"], 1);
  runFor(2.1);
  expectPlaced(
      std::vector{pictures[1], pictures[2]},
      afro ? std::vector{at(166.41, -6.35, 0, 0.55), at(110.62, 7.23, 0.03, 0.55)}
           : std::vector{at(-54.28, 156.43, -0.63, 0.45), at(-165.84, 187.84, -0.65, 0.52)});
}

TEST_F(PatientTest, HeadMoveGreetsLoopsAndStopsBackAtRest) {
  Child& child = patient();
  child.createHeadMoveBendra();
  runFor(3.1);
  EXPECT_EQ(child.face->currentEmotion, "Bendra_pradine") << "the greeting after 3 s";
  runFor(3);
  EXPECT_EQ(child.face->currentEmotion, "EmotionNeutral");
  child.stopHeadMove();  // during the 2 to 6 s wait
  child.face->setRotation(0.2);
  child.face->setY(-60);
  runFor(1.1);
  EXPECT_DOUBLE_EQ(child.face->y(), child.headYOfset);
  EXPECT_DOUBLE_EQ(child.face->rotation(), 0);
  runFor(5);
  EXPECT_TRUE(child.timeline->paused()) << "the pending restart was cancelled";
}

// The idle timer ticks every 30 ms, practically without end; each tick eases the gaze 30 % of the
// way to its target.
TEST_F(PatientTest, TheIdleTimerTicksEvery30MsAndEasesTheGazeAThirdOfTheWay) {
  patient();
  auto& idle = CursorMovement::state();
  ASSERT_TRUE(idle.cursorTimer);
  EXPECT_DOUBLE_EQ(idle.cursorTimer->delay(), 30);
  EXPECT_EQ(idle.cursorTimer->repeatCount(), 2147483647);
  CursorMovement::setDestPoint(runtime::make<Point>(0, 0));
  CursorMovement::updatePosition(runtime::make<Point>(100, 200));
  CursorMovement::timerHandler();
  EXPECT_NEAR(CursorMovement::destPoint()->x, 30, 1e-9);
  EXPECT_NEAR(CursorMovement::destPoint()->y, 60, 1e-9);
  CursorMovement::timerHandler();
  EXPECT_NEAR(CursorMovement::destPoint()->x, 30 + 70 * 0.3, 1e-9);
}

// Each gaze animation's tweens, one after the other: the gaze reaches each target when its tween
// ends and is half way there in the middle of it (the ease is symmetric); then it is handed back.
TEST_F(PatientTest, EachGazeAnimationRunsItsTweensInTurn) {
  Child& child = patient();
  struct Step {
    double x, y;  // NaN: that coordinate is not tweened
    double duration, delay;
  };
  struct Row {
    const char* name;
    void (*run)();
    std::vector<Step> steps;  // a target of 1e9 is the gaze's start
  };
  constexpr double kStart = 1e9, kNo = std::numeric_limits<double>::quiet_NaN();
  const double cx = 192, cy = 256;
  const Row rows[] = {
      {"head shake",
       CursorMovement::sayNo,
       {{50, kNo, 0.15, 0}, {500, kNo, 0.15, 0}, {100, kNo, 0.2, 0}, {kStart, kNo, 0.3, 0}}},
      {"nose up", CursorMovement::noseUp, {{kNo, -200, 0.3, 0}, {kNo, kStart, 0.3, 0.8}}},
      {"nose down", CursorMovement::noseDown, {{kNo, 700, 0.3, 0}, {kNo, kStart, 0.3, 0.8}}},
      {"sneeze",
       CursorMovement::sneeze,
       {{cx - 30, 100, 0.4, 0}, {kNo, 700, 0.2, 0.3}, {kNo, kStart, 0.5, 0}}},
      {"cough",
       CursorMovement::cough,
       {{kNo, 200, 0.4, 0},
        {kNo, 700, 0.2, 0.15},
        {kNo, 400, 0.2, 0},
        {kNo, 700, 0.2, 0},
        {kNo, kStart, 0.5, 0}}},
      {"look around",
       CursorMovement::lookAround,
       {{50, 500, 1, 0}, {400, 500, 1, 0}, {50, 500, 1, 0}, {cx, cy, 1, 0}}},
  };
  auto& idle = CursorMovement::state();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    runFor(1.5);
    const double x0 = CursorMovement::destPoint()->x, y0 = CursorMovement::destPoint()->y;
    const bool noseDown = std::string(row.name) == "nose down";
    row.run();
    if (noseDown) {
      EXPECT_EQ(child.face->currentEmotion, "ePuciaNosi");
    }
    // The gaze, frame by frame, from the call on.
    std::vector<std::array<double, 3>> track{{0, x0, y0}};
    double total = 0;
    for (const Step& step : row.steps) total += step.delay + step.duration;
    const double start = platform::app::Clock::now() / 1000;
    while (platform::app::Clock::now() / 1000 - start < total + 0.1) {
      runFor(1.0 / 60);
      track.push_back({platform::app::Clock::now() / 1000 - start, CursorMovement::destPoint()->x,
                       CursorMovement::destPoint()->y});
      // The nose down's expression is shown for 0.6 s.
      if (noseDown && std::abs(track.back()[0] - 0.6) > 0.03) {
        EXPECT_EQ(child.face->currentEmotion == "ePuciaNosi", track.back()[0] < 0.6)
            << track.back()[0];
      }
    }
    const auto at = [&](double t, int axis) {
      for (size_t i = 1; i < track.size(); ++i) {
        if (track[i][0] < t) continue;
        const auto& a = track[i - 1];
        const auto& b = track[i];
        return a[axis] + (b[axis] - a[axis]) * (t - a[0]) / (b[0] - a[0]);
      }
      return track.back()[axis];
    };
    double t = 0, fromX = x0, fromY = y0;
    for (size_t i = 0; i < row.steps.size(); ++i) {
      const Step& step = row.steps[i];
      t += step.delay;
      const double toX = std::isnan(step.x) ? fromX : step.x == kStart ? x0 : step.x;
      const double toY = std::isnan(step.y) ? fromY : step.y == kStart ? y0 : step.y;
      const double range = std::max(std::abs(toX - fromX), std::abs(toY - fromY));
      EXPECT_NEAR(at(t + step.duration / 2, 1), (fromX + toX) / 2, 0.03 * range + 0.5) << i;
      EXPECT_NEAR(at(t + step.duration / 2, 2), (fromY + toY) / 2, 0.03 * range + 0.5) << i;
      EXPECT_NEAR(at(t + step.duration, 1), toX, 0.03 * range + 0.5) << i;
      EXPECT_NEAR(at(t + step.duration, 2), toY, 0.03 * range + 0.5) << i;
      t += step.duration;
      fromX = toX;
      fromY = toY;
    }
    EXPECT_FALSE(idle.moving) << "handed back";
    EXPECT_FALSE(idle.lockedEmotion);
    EXPECT_TRUE(idle.timer_on);
    EXPECT_DOUBLE_EQ(idle.destinationPoint->x, cx);
    EXPECT_DOUBLE_EQ(idle.destinationPoint->y, cy);
  }
  EXPECT_EQ(child.face->currentEmotion, "EmotionNeutral") << "the sneeze ends at neutral";
}

// Each head move's row: when its expression shows and for how long, when its sound plays, where
// its first tween takes the face and when the second brings it back to rest.
TEST_F(PatientTest, EachHeadMoveRunsItsRow) {
  Child& child = patient();
  // A body of the sick-ear case says its word when the head starts to move.
  child.body->type = "mushroom";
  auto assets = Game::assets();
  std::map<std::string, int> heard;
  tools::utils::SoundManager::init([&heard, assets](const std::string& name) {
    ++heard[name];
    return assets->getSound(name);
  });
  struct Pose {
    double x, y, rotation;
  };
  struct Row {
    const char* name;
    void (Child::*run)();
    const char* label;
    double shownAt, shown;  // when the label shows, and for how long
    const char* sound;
    double soundAt;
    std::optional<Pose> turned;  // where the first tween ends, at `turnedAt`, after `turning` s
    double turning, turnedAt, restAt;  // the second tween ends at `restAt`, back at rest
  };
  const Row rows[] = {
      {"greeting", &Child::createHeadMoveBendra, "Bendra_pradine", 3, 0.6, nullptr, 0, {}, 0, 0, 0},
      {"splinters",
       &Child::createHeadMoveRakstys,
       "N_Pradine_raksciu",
       3,
       0.7,
       nullptr,
       0,
       {},
       0,
       0,
       0},
      {"sad", &Child::createHeadMove, "liudna", 1.2, 2.2, "Pipete_em_01", 1, Pose{-10, -70, -0.19},
       1.2, 1 + 1.2, 1 + 1.2 + 1 + 1.2},
      {"teeth", &Child::createHeadMoveDantys, "N_Pradine_dantys", 1, 1, "dantis_pradine", 1,
       Pose{-10, -80, -0.13}, 1.0, 1 + 1.0, 1 + 1.0 + 0.7},
      {"ears", &Child::createHeadMoveAusys, "eLiudnaAusys", 1, 1.8, "ausis_pradine", 1,
       Pose{-10, -70, -0.19}, 1.2, 1 + 1.2, 1 + 1.2 + 0.7 + 1.2},
      {"cry", &Child::createHeadMoveCry, "Rentgenas_pradine", 4.6, 0.5, nullptr, 0, {}, 0, 0, 0},
  };
  const Pose rest{0, -85, 0};
  Face& face = *child.face;
  struct Frame {
    double t;
    Pose pose;
    std::string label;
    int sounds;
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    (child.*row.run)();
    const double start = platform::app::Clock::now() / 1000;
    const auto sounds = [&] { return row.sound ? heard[row.sound] : 0; };
    std::vector<Frame> track{{0, {face.x(), face.y(), face.rotation()}, face.currentEmotion, 0}};
    const double end = std::max(row.shownAt + row.shown, row.restAt) + 0.2;
    while (track.back().t < end) {
      runFor(1.0 / 60);
      track.push_back({platform::app::Clock::now() / 1000 - start,
                       {face.x(), face.y(), face.rotation()},
                       face.currentEmotion,
                       sounds()});
    }
    // The pose at `t`, between the frames around it.
    const auto poseAt = [&](double t) {
      for (size_t i = 1; i < track.size(); ++i) {
        if (track[i].t < t) continue;
        const Frame &a = track[i - 1], &b = track[i];
        const double f = (t - a.t) / (b.t - a.t);
        return Pose{a.pose.x + (b.pose.x - a.pose.x) * f, a.pose.y + (b.pose.y - a.pose.y) * f,
                    a.pose.rotation + (b.pose.rotation - a.pose.rotation) * f};
      }
      return track.back().pose;
    };
    const auto expectPose = [&](double t, const Pose& p, const char* what) {
      const Pose at = poseAt(t);
      EXPECT_NEAR(at.x, p.x, 0.2) << what;
      EXPECT_NEAR(at.y, p.y, 0.2) << what;
      EXPECT_NEAR(at.rotation, p.rotation, 0.005) << what;
    };
    for (const Frame& f : track) {
      const bool inside = f.t > row.shownAt + 0.03 && f.t < row.shownAt + row.shown - 0.03;
      const bool outside = f.t < row.shownAt - 0.03 || f.t > row.shownAt + row.shown + 0.03;
      if (inside || outside) {
        EXPECT_EQ(f.label == row.label, inside) << f.t;
      }
      if (row.sound && std::abs(f.t - row.soundAt) > 0.03) {
        EXPECT_EQ(f.sounds, f.t > row.soundAt ? 1 : 0) << f.t;
      }
      if (!row.turned) expectPose(f.t, rest, "this move turns nothing");
    }
    if (row.turned) {
      const Pose& p = *row.turned;
      const Pose half{(p.x + rest.x) / 2, (p.y + rest.y) / 2, (p.rotation + rest.rotation) / 2};
      expectPose(row.turnedAt - row.turning - 0.05, rest, "at rest before the first tween");
      expectPose(row.turnedAt - row.turning / 2, half, "half way");
      expectPose(row.turnedAt, p, "turned");
      expectPose(row.restAt, rest, "back at rest");
    }
    child.stopHeadMove();
    runFor(5);
    heard.clear();
  }
}

TEST_F(PatientTest, BodySoundsLoopOncePerNameAndStopByName) {
  patient();
  using clinic::patient::BodySounds;
  EXPECT_STREQ(BodySounds::HEART_SOUND, "click");
  EXPECT_STREQ(BodySounds::STOMACK_SOUND, "stomachGrowling");
  EXPECT_STREQ(BodySounds::HARD_BREATHING, "breathOut");
  EXPECT_STREQ(BodySounds::BACTERIES, "bacteries_sound");
  EXPECT_STREQ(BodySounds::SEAWATER, "seawatersound");
  clinic::patient::BodySounds sounds;
  sounds.stopSound("neverStarted");
  EXPECT_TRUE(sounds.allSounds.empty());
  sounds.startSound("P_fonas");
  auto first = sounds.allSounds.at("P_fonas").chanel;
  ASSERT_TRUE(first);
  sounds.startSound("P_fonas");
  EXPECT_EQ(sounds.allSounds.at("P_fonas").chanel, first) << "one loop, not two";
  sounds.stopSound("P_fonas");
  EXPECT_FALSE(sounds.allSounds.at("P_fonas").playing);
  sounds.startSound("noSuchSound");
  EXPECT_TRUE(sounds.allSounds.at("noSuchSound").playing);
  EXPECT_FALSE(sounds.allSounds.at("noSuchSound").chanel);
  sounds.stopSound("noSuchSound");
  EXPECT_FALSE(sounds.allSounds.at("noSuchSound").playing);
}

}  // namespace
