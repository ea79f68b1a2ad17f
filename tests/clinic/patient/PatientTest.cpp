#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "../scene/TestTable.h"
#include "clinic/patient/BodySounds.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/CursorMovement.h"
#include "clinic/patient/Microbes.h"
#include "clinic/patient/PerspirationDrop.h"
#include "clinic/patient/Tears.h"
#include "clinic/scene/ChildScene.h"
#include "clinic/scene/Emotions.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/AssetsOrganizer.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/Setup.h"
#include "engine/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "runtime/core/Random.h"
#include "testkit/PlayKit.h"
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

class PatientLooks : public PatientTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(PatientLooks, EachCharacterShowsItsFaceInFourExpressions) {
  const std::string character = GetParam();
  Child& child = patient(character);
  for (const char* label : {"EmotionNeutral", "eSypsena", "eJaustukasAuch", "liudna"}) {
    child.face->newEmotion(label);
    runFor(0.5);
    screenshot("patient_" + character + "_" + label);
  }
}

INSTANTIATE_TEST_SUITE_P(Characters, PatientLooks, ::testing::Values("girl", "boy", "afro"));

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

// A seed whose first draw, floor(draw × range), is `take`.
uint64_t seedDrawing(size_t take, double range) {
  for (uint64_t seed = 1; seed < 1000; ++seed) {
    runtime::Random::seed(seed);
    if (static_cast<size_t>(std::floor(runtime::Random::next() * range)) == take) return seed;
  }
  throw std::runtime_error("no seed draws take " + std::to_string(take));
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
      {"syosena_nustebusi", 0,
       {still("sypsena_nustebusi", 20, 15, -0.3, {{"P_reakcijos_06", 1, 0}})}},
      {"eSypsena", 0, {still("sypsena", 0, 0, 0, {{"P_reakcijos_juokas", 1, 0}})}},
      {"eKrapstoAusiK", 0, {still("krapsto_ausi", 20, 20, -0.1)}},
      {"N_Pradine_dantys", 0, {still("krapsto_ausi", -20, 20, 0.1)}},
      {"eKrapstoAusiD", 0, {still("krapsto_ausi", -20, 20, 0.1)}},
      {"eGeria", 0, {still("drink", 0, 20, 0)}},
      {"eNustebusi", 0, {still("nustebusi", 0, 15, 0, {{"emocijos_09_E_NUSTEBUSI", 1, 0}})}},
      {"eNustebusiTeigiamai", 0,
       {still("nustebusi_teigiamai", 0, 15, 0, {{"Pipete_paimti_emocija", 1, 0}})}},
      {"eValoAusis", 0, {still("sypsosi", 0, 15, 0, {{"P_reakcijos_kikenimas", 0.7, 0}})}},
      {"eSypsosi", 0, {still("sypsosi", 0, 15, 0, {{"P_reakcijos_kikenimas", 1, 0}})}},
      {"eSypsosi2", 0, {still("sypsosi2", 0, 15, 0, {{"P_reakcijos_kikenimas", 1, 0}})}},
      {"eSypsosiPoVeiksmo", 0,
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
  for (const char* label : {"EmotionNeutral", "sThankYou", "sneeze", "DEmotionNeutral",
                            "D_SUSIRAUKUSI", "D_LINKSMA", "N_Grezia_danti", "eUzsimerkusi",
                            " N_Pradine_liudna_brown", "eGreziaDanti", "PURSKIA_I_BURNA",
                            "noSuchFeeling"}) {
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
      EXPECT_EQ(clip->numFrames(), static_cast<int>(Game::assets()->getTextures("tremor").size()));
      EXPECT_DOUBLE_EQ(clip->fps(), 20);
      EXPECT_TRUE(clip->loop());
    } else {
      EXPECT_TRUE(shows(picture.get(), take.texture));
    }
    std::vector<MouthSeen> seen;
    auto look = [&] {
      seen.push_back({{picture->x(), picture->y(), picture->rotation(), picture->scaleX(),
                       picture->scaleY()},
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

TEST_F(PatientTest, BodyHandsSitPerCharacterAndSwingUntilStopped) {
  Child& child = patient("afro");
  // The body every case's variant starts from.
  auto base = runtime::make<clinic::patient::Body>();
  child.addChild(base.get());
  auto& body = *base;
  EXPECT_EQ(body.numChildren(), 4) << "the afro character's dress has a back";
  EXPECT_DOUBLE_EQ(body.rightHandImg->x(), 58.93);
  EXPECT_DOUBLE_EQ(body.leftHandImg->x(), -58.93);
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

TEST_F(PatientTest, BodySoundsLoopOncePerNameAndStopByName) {
  patient();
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
