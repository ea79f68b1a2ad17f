#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "clinic/items/CleanerDrag.h"
#include "clinic/patient/BigMouth.h"
#include "clinic/patient/BodyDentist.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/props/Kerchief.h"
#include "clinic/patient/props/Pain.h"
#include "clinic/patient/props/Tooth.h"
#include "clinic/scene/Scene.h"
#include "clinic/shell/HomeScene.h"
#include "clinic/shell/Setup.h"
#include "clinic/table/DentistTable.h"
#include "engine/core/Engine.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "platform/app/Application.h"
#include "platform/app/NativeStage.h"
#include "testkit/VisitKit.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/Time.h"

namespace {

using clinic::patient::BigMouth;
using clinic::patient::props::ITooth;
using clinic::patient::props::Microbe;
using clinic::patient::props::Tooth;
using Registry = clinic::scene::Scene;
using clinic::table::DentistTable;
using runtime::Ref;

constexpr int kDentist = 4;

class DentistCase : public testkit::VisitTest {
 protected:
  void TearDown() override {
    if (launcher) platform::app::Application::instance().nativeStage().setFrameRate(60);
    testkit::VisitTest::TearDown();
  }
  DentistTable& table() { return *Registry::dentistTable.operator->(); }
  clinic::patient::Face& face() { return *Registry::child->face; }
  BigMouth& mouth() { return dynamic_cast<BigMouth&>(*face().newMouth); }
  // The picture the rules test a cleaner against.
  static Object& pictureOf(engine::display::Sprite& entry) {
    if (auto* bad = dynamic_cast<clinic::patient::props::BadTooth*>(&entry)) return *bad->img;
    return *entry.getChildAt(0);
  }
  // Holds the finger still until `done`, a little longer than `seconds`.
  void holdUntil(const std::function<bool()>& done, double seconds, const std::string& what) {
    runUntil(done, seconds + 0.2, what);
  }
  // Moves `tool`, held by the finger, so that its working tip lands on `target`.
  void tipTo(Tool& tool, const XY& target) {
    const XY tip = tipOf(tool);
    finger_ = {finger_.x + target.x - tip.x, finger_.y + target.y - tip.y};
    move(finger_);
  }

  void openMouth(const std::string& character);
  void pullGerms();
  void cleanTeeth(Tool& cleaner, double perTooth, const std::string& shot);
  void whiten(const std::string& shot);
  void inject();
  void pullBadTooth();
};

void DentistCase::openMouth(const std::string& character) {
  startToTitle();
  // The case takes about 90 s of play; fewer frames keep the test short, and every step of the
  // case is timed by the clock, not counted in frames.
  platform::app::Application::instance().nativeStage().setFrameRate(5);
  enterByHook(character, kDentist);
  countSounds();
  ASSERT_TRUE(face().big_cheek);
  EXPECT_EQ(dynamic_cast<clinic::patient::props::Pain&>(*face().pain).numChildren(), 3);
  EXPECT_EQ(table().id, 0);
  EXPECT_EQ(clinic::shell::Setup::values().toothBrush, character != "girl");
  screenshot("dentist-" + character + "-start");
  tap(*face().big_cheek);
  EXPECT_EQ(table().id, 1);
  wait(1.7);
  ASSERT_TRUE(face().newMouth);
  EXPECT_EQ(mouth().yelowToths.size(), 14u);
  ASSERT_EQ(table().microbs.size(), 5u);
  screenshot("dentist-" + character + "-mouth-open");
}

void DentistCase::pullGerms() {
  for (const Ref<Microbe>& m : table().microbs) {
    XY grab = G(*m, 20, 0);
    if (!hittable(*m, Point(grab.x, grab.y))) grab = xy(touchPoint(*m->mushroom));
    pullAway(grab, G(*m, 0, 0), 85 * unitOf(*m), 8);
    EXPECT_TRUE(m->removed) << "germ " << m->id;
  }
}

void DentistCase::cleanTeeth(Tool& cleaner, double perTooth, const std::string& shot) {
  finger_ = xy(touchPoint(cleaner));
  down(finger_);
  for (const auto& entry : mouth().yelowToths) {
    const bool bad = entry == mouth().yelowToths.front();
    tipTo(cleaner, C(pictureOf(*entry)));
    if (bad) screenshot(shot);
    auto& tooth = dynamic_cast<ITooth&>(*entry);
    holdUntil([&] { return tooth.isClean(); }, bad ? 2.5 : perTooth, "a clean tooth");
  }
  jiggle(1);
  EXPECT_TRUE(cleaner.finished);
  lift();
}

void DentistCase::whiten(const std::string& shot) {
  openSuitcase();
  ASSERT_TRUE(table().cleaner3);
  auto& drill = *table().cleaner3;
  finger_ = xy(touchPoint(drill));
  down(finger_);
  int carious = 0;
  for (const auto& entry : mouth().yelowToths) {
    auto* tooth = dynamic_cast<Tooth*>(entry.get());
    if (!tooth || tooth->carFree) continue;
    tipTo(drill, C(*tooth));
    if (carious++ == 0) screenshot(shot);
    holdUntil([&] { return tooth->carFree; }, 2.6, "a tooth free of caries");
  }
  EXPECT_EQ(carious, clinic::shell::Setup::values().isBoy ? 9 : 5);
  lift();
  EXPECT_EQ(table().id, 3);
}

void DentistCase::inject() {
  openSuitcase();
  ASSERT_TRUE(table().syringe);
  Ref<clinic::items::SyringeDrag> syringe = table().syringe;
  dragTip(*syringe, G(*mouth().syringe_hit, 0, 0));
  lift();
  EXPECT_FALSE(syringe->isMoveable);
  EXPECT_EQ(syringe->parent(), &mouth());
  wait(1.0);
  auto& plunger = *syringe->mov;
  const XY o = G(*syringe->dragSprite, 0, 0), x1 = G(*syringe->dragSprite, 1, 0);
  finger_ = C(plunger);
  const XY start = finger_;
  down(finger_);
  constexpr int kMoves = 5;
  for (int i = 1; i <= kMoves; ++i) {
    const double d = 120.0 * i / kMoves;
    finger_ = {start.x + (o.x - x1.x) * d, start.y + (o.y - x1.y) * d};
    move(finger_);
  }
  lift();
  EXPECT_DOUBLE_EQ(plunger.x(), 69);
  EXPECT_FALSE(mouth().bigT->touchable());
}

void DentistCase::pullBadTooth() {
  wait(2.2);
  auto& bigT = *mouth().bigT;
  EXPECT_TRUE(bigT.touchable());
  Ref<BigMouth> open(&mouth());
  int removed = 0;
  open->onToothRemove->add(runtime::fn([&removed] { ++removed; }));
  pull(C(*bigT.img), bigT, 50);
  EXPECT_TRUE(bigT.removed);
  EXPECT_EQ(removed, 1);
}

class DentistPlaythrough : public DentistCase, public ::testing::WithParamInterface<const char*> {};

TEST_P(DentistPlaythrough, FromTheSwollenCheekToTheMenu) {
  const std::string character = GetParam();
  openMouth(character);
  if (HasFatalFailure()) return;
  // The last germ bursts as it is let go: pulled at the strips' rate, it is seen from there on.
  atStripRate([&] {
    pullGerms();
    stripBurst("dentist-" + character + "-burst", mouth());
  });
  openSuitcase("dentist-" + character + "-suitcase");
  Tool* cleaner = character == "girl" ? static_cast<Tool*>(table().cleaner.get())
                                      : static_cast<Tool*>(table().cleaner2.get());
  ASSERT_NE(cleaner, nullptr);
  EXPECT_EQ(cleaner->type, character == "girl" ? "cleaner" : "cleaner2");
  EXPECT_DOUBLE_EQ(cleaner->defaultPosition()->x, character == "girl" ? 13 : 0);
  EXPECT_DOUBLE_EQ(cleaner->defaultPosition()->y, character == "girl" ? 20 : 0);
  screenshot("dentist-" + character + "-cleaner");
  cleanTeeth(*cleaner, character == "girl" ? 2.0 : 1.0, "dentist-" + character + "-cleaning");
  EXPECT_EQ(table().id, 2);
  screenshot("dentist-" + character + "-teeth-clean");
  whiten("dentist-" + character + "-whitening");
  screenshot("dentist-" + character + "-whitened");
  inject();
  screenshot("dentist-" + character + "-injected");
  pullBadTooth();
  expectFinaleShows();
  screenshot("dentist-" + character + "-finale");
  EXPECT_EQ(sounds["P_plojimai"], 1);
  returnToMenu(8);
  EXPECT_EQ(sounds["P_plojimai"], 1);
  EXPECT_TRUE(tools::utils::Time::functions() == nullptr ||
              tools::utils::Time::functions()->empty());
  EXPECT_FALSE(Registry::dentistTable);
}

INSTANTIATE_TEST_SUITE_P(Characters, DentistPlaythrough, ::testing::Values("girl", "boy", "afro"),
                         testkit::childName);

// The stage pixels that `object` draws as it shows: those that turn dark when its pictures are
// tinted black, against a picture without it.
std::vector<bool> drawnBy(engine::display::DisplayObject& object) {
  auto& stage = *engine::core::Engine::current()->stage();
  object.setVisible(false);
  const std::vector<uint8_t> without = stage.drawToBitmapData();
  object.setVisible(true);
  std::vector<std::pair<engine::display::Quad*, uint32_t>> tinted;
  std::function<void(engine::display::DisplayObject&)> tint = [&](auto& o) {
    if (auto* quad = dynamic_cast<engine::display::Quad*>(&o)) {
      tinted.emplace_back(quad, quad->color());
      quad->setColor(0);
    }
    if (auto* c = dynamic_cast<engine::display::DisplayObjectContainer*>(&o))
      for (int i = 0; i < c->numChildren(); ++i) tint(*c->getChildAt(i));
  };
  tint(object);
  const std::vector<uint8_t> black = stage.drawToBitmapData();
  for (auto& [quad, color] : tinted) quad->setColor(color);
  std::vector<bool> drawn(without.size() / 4);
  for (size_t i = 0; i < drawn.size(); ++i) {
    for (size_t c = 0; c < 3; ++c)
      drawn[i] = drawn[i] || without[4 * i + c] - black[4 * i + c] > 24;
  }
  return drawn;
}

class DentistSwollenCheek : public DentistCase,
                            public ::testing::WithParamInterface<const char*> {};

// The swollen cheek sits on the cheek below the eyes and mostly inside the face, whatever the
// child.
TEST_P(DentistSwollenCheek, SitsOnTheCheekBelowTheEyes) {
  const std::string character = GetParam();
  enterByHook(character, kDentist);
  screenshot("dentist-" + character + "-swollen-cheek");
  clinic::patient::Face& f = face();
  // Left out: the pain's bolts, which come and go in front of the cheek, and the lids, which
  // close over the eyes as they blink.
  const std::vector<engine::display::DisplayObject*> aside{f.pain.get(), f.eyeCover.get(),
                                                           f.eyeCover2.get()};
  for (auto* o : aside) o->setVisible(false);
  const std::vector<bool> cheek = drawnBy(*f.big_cheek);
  f.big_cheek->setVisible(false);
  const std::vector<bool> left = drawnBy(*f.eyeball_left), right = drawnBy(*f.eyeball_right);
  const std::vector<bool> skin = drawnBy(*f.face);
  f.big_cheek->setVisible(true);
  for (auto* o : aside) o->setVisible(true);
  int cheekPixels = 0, onEyes = 0, onFace = 0, eyePixels = 0;
  for (size_t i = 0; i < cheek.size(); ++i) {
    eyePixels += left[i] || right[i];
    if (!cheek[i]) continue;
    ++cheekPixels;
    onEyes += left[i] || right[i];
    onFace += skin[i];
  }
  ASSERT_GT(eyePixels, 400) << "the eyes show";
  ASSERT_GT(cheekPixels, 400) << "the swollen cheek shows";
  EXPECT_EQ(onEyes, 0) << character << ": the swollen cheek covers an eye";
  EXPECT_GT(onFace, cheekPixels * 0.8) << character << ": the swollen cheek sits on the face";
}

INSTANTIATE_TEST_SUITE_P(Characters, DentistSwollenCheek, ::testing::Values("girl", "boy", "afro"),
                         testkit::childName);

// Each tool let go away from its target goes home and leaves the case where it was; a short
// pull springs a germ back; taps before the suitcase is armed hand out nothing.
TEST_F(DentistCase, ToolsLetGoAwayFromTheirTargetsGoHome) {
  openMouth("girl");
  if (HasFatalFailure()) return;
  tap(*face().big_cheek);
  EXPECT_EQ(table().id, 1);
  Microbe& first = *table().microbs.front();
  const XY root = G(first, 0, 0), grab = G(first, 20, 0);
  down(grab);
  for (int i = 1; i <= 6; ++i) {
    move(XY{grab.x + (grab.x - root.x) * i * 0.3, grab.y + (grab.y - root.y) * i * 0.3});
  }
  up(XY{grab.x + (grab.x - root.x) * 1.8, grab.y + (grab.y - root.y) * 1.8});
  EXPECT_FALSE(first.removed);
  wait(0.7);
  EXPECT_DOUBLE_EQ(first.stem->width(), 20);
  pullGerms();
  // The suitcase slides in 1 s after the last germ and is armed 1.1 s later.
  runUntil([this] { return table().doctorBox->parent() == &table(); }, 2, "the suitcase");
  wait(0.5);
  tap(*table().doctorBox->front);
  wait(1.0);
  EXPECT_FALSE(table().cleaner);
  // Each tool's home on the table, as the table hands it out.
  const auto awayFromTheMouth = [this](Tool& tool, XY home) {
    EXPECT_DOUBLE_EQ(tool.defaultPosition()->x, home.x) << tool.type;
    EXPECT_DOUBLE_EQ(tool.defaultPosition()->y, home.y) << tool.type;
    dragTip(tool, G(*table().bin, 0, -120));
    lift();
    wait(0.8);
    EXPECT_DOUBLE_EQ(tool.x(), home.x) << tool.type;
    EXPECT_DOUBLE_EQ(tool.y(), home.y) << tool.type;
    EXPECT_EQ(tool.parent(), &table()) << tool.type;
    EXPECT_TRUE(tool.touchable()) << tool.type;
  };
  openSuitcase();
  ASSERT_TRUE(table().cleaner);
  awayFromTheMouth(*table().cleaner, {13, 20});
  EXPECT_EQ(table().id, 1);
  table().setState(2);
  openSuitcase();
  ASSERT_TRUE(table().cleaner3);
  awayFromTheMouth(*table().cleaner3, {13, 20});
  EXPECT_EQ(table().id, 2);
  table().setState(3);
  openSuitcase();
  ASSERT_TRUE(table().syringe);
  awayFromTheMouth(*table().syringe, {-70, -10});
  EXPECT_TRUE(table().syringe->isMoveable);
  EXPECT_FALSE(mouth().siluet->visible());
  EXPECT_EQ(table().id, 3);
  table().setState(2);
  EXPECT_EQ(table().id, 3);
}

// The table's own rows, each creator and step called directly: where the patient sits, what
// each creator lays out and sounds, and what each step sets going and when.
TEST_F(DentistCase, TheTableLaysOutItsRowsAndTimesItsSteps) {
  using testkit::held;
  using testkit::run;
  using T = DentistTable;
  enterByHook("girl", kDentist);
  DentistTable& t = table();
  auto& child = *Registry::child;
  expectPose(child, {192, 216, 0, 0.55});
  expectPose(*child.background, {0, 40 / 0.55, 0, 1 / 0.55});
  EXPECT_EQ(face().neutralPosition(), "EmotionNeutral");
  // The dentist's body says its word as a head move that turns the head starts to move.
  child.stopHeadMove();
  countSounds();
  child.createHeadMove();
  expectMoments({{1, "the body's word", [this] { return sounds["Dantukai_em"] > 0; }}});
  child.stopHeadMove();

  // clang-format off
  expectCreatorRows({
      {"drill", run(t, &T::initCleaner), "Graztas_stalas",
       {{"drill", held(t, &T::cleaner), XY{13, 20}, false, false, false,
         {13, 20, 0, 0.1}, 0.3, {13, 20, 0, 0.5}, true, true}}},
      {"brush", run(t, &T::initCleaner2), "Sepetelis_stalas",
       {{"brush", held(t, &T::cleaner2), XY{0, 0}, false, false, false,
         {0, 0, 0, 0.1}, 0.3, {0, 0, 0, 0.5}, true, true}}},
      {"whitening drill", run(t, &T::initCleaner3), "Graztas_stalas",
       {{"drill", held(t, &T::cleaner3), XY{13, 20}, false, true, false,
         {13, 20, 0, 0.1}, 0.3, {13, 20, 0, 0.5}, true, true}}},
      {"syringe", run(t, &T::initSyringe), "Svirkstas_stalas",
       {{"syringe", held(t, &T::syringe), XY{-70, -10}, true, true, false,
         {-11.87, 0.78, 0, 0.1}, 0.3, {-70, -10, 0, 0.5}, true, true}}},
  });
  // clang-format on

  // The cheek tapped: the camera closes in and the mouth opens 1.1 s later.
  t.setState(1);
  expectMoments({{1.1, "the big mouth", [&] { return face().newMouth != nullptr; }}});
  expectPose(child, {192, 286, 0, 1.3});
  for (const Ref<Microbe>& m : t.microbs) m->removed = true;
  t.chekMicrobs();
  expectMoments({{1, "the first cleaner's suitcase", suitcaseCame()}});

  // Each later step: the thank-you sound at once, the cleaners fade from 1 s for 0.5 s and
  // leave, and the next suitcase comes after 1 s.
  const auto gone = [](const Ref<Tool>& tool) { return [tool] { return !tool->parent(); }; };
  const auto fading = [](const Ref<Tool>& tool) { return [tool] { return tool->alpha() < 1; }; };
  const Ref<Tool> drill(t.cleaner.get()), brush(t.cleaner2.get()), whitener(t.cleaner3.get());
  countSounds();
  t.setState(2);
  EXPECT_EQ(sounds["P_reakcijos_thank_you"], 1);
  EXPECT_DOUBLE_EQ(tools::utils::SoundManager::record("P_reakcijos_thank_you")->defVolume, 1);
  expectMoments({{1, "the drill's fade", fading(drill)},
                 {1, "the brush's fade", fading(brush)},
                 {1, "the whitening drill's suitcase", suitcaseCame()},
                 {1.5, "the drill gone", gone(drill)},
                 {1.5, "the brush gone", gone(brush)}});
  EXPECT_EQ(whitener->parent(), &t);
  t.setState(3);
  EXPECT_EQ(sounds["P_reakcijos_thank_you"], 2);
  expectMoments({{1, "the whitening drill's fade", fading(whitener)},
                 {1, "the syringe's suitcase", suitcaseCame()},
                 {1.5, "the whitening drill gone", gone(whitener)}});
}

}  // namespace

namespace {

// Dirt and caries fade while cleaned and pause when the tool leaves, unless little is left.
TEST_F(DentistCase, TeethPauseOrFinishByWhatIsLeft) {
  openMouth("girl");
  if (HasFatalFailure()) return;
  EXPECT_EQ(dynamic_cast<clinic::patient::props::Pain&>(*face().pain).numChildren(), 0);
  auto& bad = *mouth().bigT;
  bad.yelow->setAlpha(0.5);
  bad.clean();
  wait(1.15);
  EXPECT_FALSE(bad.isClean());
  wait(0.2);
  EXPECT_TRUE(bad.isClean());
  Tooth* sick = nullptr;
  Tooth* healthy = nullptr;
  for (const auto& entry : mouth().yelowToths) {
    if (auto* tooth = dynamic_cast<Tooth*>(entry.get())) (tooth->carFree ? healthy : sick) = tooth;
  }
  ASSERT_TRUE(sick && healthy);
  EXPECT_FALSE(healthy->isClean());
  healthy->yelow->setAlpha(0.31);
  healthy->stopCleaning();
  EXPECT_FALSE(healthy->isClean());
  healthy->yelow->setAlpha(0.3);
  healthy->stopCleaning();
  EXPECT_TRUE(healthy->isClean());
  healthy->clean();
  wait(0.7);
  EXPECT_DOUBLE_EQ(healthy->yelow->alpha(), 0.3);
  healthy->stopCleaning2();
  EXPECT_TRUE(healthy->carFree);
  sick->carr->setScaleX(0.21);
  sick->stopCleaning2();
  EXPECT_FALSE(sick->carFree);
  sick->carr->setScaleX(0.2);
  sick->stopCleaning2();
  EXPECT_TRUE(sick->carFree);
}

}  // namespace

namespace {

// The pain's zap sounds with each flash of its bolts, every 1.8 s. The kerchief taken off with the
// bib napkin on lets the case start; the napkin box holds the bib, which goes home half size.
// A non-tooth entry among the teeth is passed over by the cleaning rule.
TEST_F(DentistCase, ZapsComeWithTheFlashesAndTheKerchiefAndNapkinStartTheCase) {
  enterByHook("girl", kDentist);
  // The cheek's own bolts are stopped, so that only the new ones sound.
  dynamic_cast<clinic::patient::props::Pain&>(*face().pain).stop();
  countSounds();
  auto pain = runtime::make<clinic::patient::props::Pain>();
  tablo().addChild(pain.get());
  EXPECT_EQ(sounds["D_zandukas"], 3) << "one zap per bolt as the bolts appear";
  wait(1.0);
  EXPECT_EQ(sounds["D_zandukas"], 3) << "no zap when a flash ends";
  wait(0.9);
  EXPECT_EQ(sounds["D_zandukas"], 6) << "the next zaps come with the next flashes";
  pain->stop();
  pain->removeFromParent(true);

  table().initBox();
  wait(0.3);
  ASSERT_TRUE(table().napkin);
  EXPECT_EQ(table().napkin->type, "dentistNapkin");
  EXPECT_EQ(table().napkin->parent(), &table());
  EXPECT_DOUBLE_EQ(table().napkin->x(), 0);
  EXPECT_DOUBLE_EQ(table().napkin->y(), -25);
  EXPECT_EQ(table().box->parent(), &table());
  EXPECT_DOUBLE_EQ(table().box->scaleX(), table().items_scale);
  finger_ = xy(touchPoint(*table().napkin->dragSprite));
  down(finger_);
  jiggle(4);
  lift();
  wait(0.3);
  EXPECT_DOUBLE_EQ(table().napkin->x(), 0) << "the bib goes home";
  EXPECT_DOUBLE_EQ(table().napkin->dragSprite->scaleX(), 0.5);
  EXPECT_EQ(table().id, 0);

  auto kerchief = runtime::make<clinic::patient::props::Kerchief>();
  face().kerchief = kerchief;
  face().addChild(kerchief.get());
  kerchief->setY(215);
  Registry::dentistBody->isNapkin = true;
  screenshot("dentist-napkin-box-and-kerchief");
  finger_ = xy(touchPoint(*kerchief));
  down(finger_);
  EXPECT_TRUE(kerchief->isTaken);
  wait(0.3);
  EXPECT_GT(kerchief->scaleX(), 1.1) << "lifted";
  for (int i = 1; i <= 5; ++i) move(XY{finger_.x + 10.0 * i, finger_.y});
  lift();
  wait(0.45);
  EXPECT_EQ(kerchief->parent(), nullptr) << "fallen away";
  EXPECT_EQ(table().id, 0);
  wait(0.7);
  EXPECT_EQ(table().id, 1) << "a second after the kerchief was let go";
  wait(1.7);
  ASSERT_TRUE(face().newMouth);

  auto drill = runtime::make<clinic::items::CleanerDrag>();
  tablo().addChild(drill.get());
  mouth().yelowToths.push_back(runtime::make<engine::display::Sprite>());
  patientScene().toolsBehavior->itemMove(drill.get());
  EXPECT_FALSE(drill->finished) << "the teeth are still dirty";
  mouth().yelowToths.pop_back();
  drill->removeFromParent(true);
}

}  // namespace
