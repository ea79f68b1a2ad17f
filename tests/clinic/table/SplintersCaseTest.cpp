#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "clinic/items/PlasterDarg.h"
#include "clinic/items/PlasterPosition.h"
#include "clinic/items/SprayDrag.h"
#include "clinic/patient/BodySplinters.h"
#include "clinic/patient/Gall.h"
#include "clinic/patient/Leaf.h"
#include "clinic/patient/Splinter.h"
#include "clinic/patient/Stick.h"
#include "clinic/scene/ChildScene.h"
#include "clinic/scene/Scene.h"
#include "clinic/scene/ToolsBehavior.h"
#include "clinic/shell/FinalPopup.h"
#include "clinic/shell/HomeScene.h"
#include "clinic/table/SplinterTable.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "runtime/core/Random.h"
#include "testkit/VisitKit.h"
#include "tools/utils/Time.h"

namespace {

using clinic::items::PlasterPosition;
using clinic::patient::Gall;
using clinic::patient::Leaf;
using clinic::patient::Splinter;
using clinic::scene::ChildScene;
using clinic::scene::ToolsBehavior;
using clinic::table::SplinterTable;
using testkit::entriesOf;

constexpr int kSplinters = 1;  // the case's index in the stage list

class SplintersCase : public testkit::VisitTest {
 protected:
  SplinterTable& table() { return dynamic_cast<SplinterTable&>(tablo()); }
  // The finale's applause, as `sounds` counts it.
  int applause() { return sounds["P_plojimai"]; }

  // Every leaf by a touch, every splinter by a pull along its own axis.
  void pullEverythingOut() {
    const auto& list = ToolsBehavior::lists().splinters;
    for (const auto& leaf : entriesOf<Leaf>(list)) {
      EXPECT_EQ(table().id, 0);
      tap(*leaf);
      EXPECT_TRUE(leaf->removed) << "a touch takes a leaf off";
      wait(0.3);
    }
    for (const auto& splinter : entriesOf<Splinter>(list)) {
      EXPECT_EQ(table().id, 0);
      pull(xy(touchPoint(*splinter->splinter)), *splinter, 50);
      EXPECT_TRUE(splinter->removed);
      wait(0.3);
    }
  }

  // One move of the spray's tip onto each dirt spot, then the finger lifts.
  void sprayEveryGall() {
    auto& spray = *table().spray;
    EXPECT_DOUBLE_EQ(spray.defaultPosition()->x, 0) << "the spray's home";
    EXPECT_DOUBLE_EQ(spray.defaultPosition()->y, -10);
    const auto galls = entriesOf<Gall>(ToolsBehavior::lists().galls);
    ASSERT_FALSE(galls.empty());
    dragTip(spray, C(*galls.front()));
    for (const auto& gall : galls) {
      const XY tip = tipOf(spray), target = C(*gall);
      finger_ = {finger_.x + target.x - tip.x, finger_.y + target.y - tip.y};
      move(finger_);
      EXPECT_TRUE(gall->isClear) << gall->image_gall->texture();
    }
    screenshot(name_ + "-spraying");
    lift();
  }

  // The plaster tool onto every open place, one at a time.
  void coverEveryPlace() {
    const auto entries = ChildScene::childScene->toolsBehavior->plastersPositions;
    for (const auto& entry : entries) {
      auto* slot = entry->getProperty("child").as<PlasterPosition>();
      if (!slot->isOpen) continue;
      ASSERT_TRUE(table().napkinTool);
      EXPECT_DOUBLE_EQ(table().napkinTool->defaultPosition()->x, 0) << "the plaster's home";
      EXPECT_DOUBLE_EQ(table().napkinTool->defaultPosition()->y, -50);
      dragTip(*table().napkinTool, G(*slot, 0, 0));
      lift();
      EXPECT_FALSE(slot->isOpen);
      wait(0.7);
    }
  }

  // A short pull springs back: the splinter stays in.
  void pullShort() {
    auto splinter = entriesOf<Splinter>(ToolsBehavior::lists().splinters).front();
    pull(xy(touchPoint(*splinter->splinter)), *splinter, 30);
    EXPECT_FALSE(splinter->removed);
    wait(0.3);
    EXPECT_DOUBLE_EQ(splinter->splinter->x(), 0);
    EXPECT_DOUBLE_EQ(splinter->wound->width(), 4);
  }

  // A helmet stick can be taken off into the bin; the case does not count it.
  void takeStick() {
    auto* helmet = dynamic_cast<engine::display::Sprite*>(visit_->child->face->helmet.get());
    ASSERT_TRUE(helmet);
    auto* stick = dynamic_cast<clinic::patient::Stick*>(helmet->getChildAt(0));
    ASSERT_TRUE(stick);
    const XY from = xy(touchPoint(*stick));
    // Lifted onto the table, it grows to 1.5 times the scale it had on the helmet: on screen
    // that is more, by the patient's smaller scale.
    const double onHelmet = stick->scaleX();
    const double onScreen = stick->getBounds(stick->root())->width;
    down(from);
    wait(0.35);
    EXPECT_EQ(stick->parent(), &table());
    EXPECT_NEAR(stick->scaleX(), 1.5 * onHelmet, 1e-6);
    EXPECT_GT(stick->getBounds(stick->root())->width, 1.6 * onScreen);
    for (int i = 1; i <= 4; ++i) move(XY{from.x - 5.0 * i, from.y + 10.0 * i});
    up(XY{from.x - 20, from.y + 40});
    EXPECT_EQ(stick->parent(), table().bin.get()) << "into the bin";
    EXPECT_EQ(table().id, 0);
  }

  // The suitcase does not open before it is armed.
  void tapSuitcaseEarly() {
    runUntil([this] { return table().doctorBox->parent() == &table(); }, 3, "the suitcase");
    wait(0.3);
    tap(*table().doctorBox->front);
    wait(1);
    EXPECT_FALSE(table().spray) << "a tap before the suitcase is armed hands nothing out";
  }

  // A tool let go away from every target goes home and changes nothing.
  void dropAway(Tool& tool, const std::string& what) {
    const int state = table().id;
    const auto open = [] {
      int n = 0;
      for (const auto& g : entriesOf<Gall>(ToolsBehavior::lists().galls)) n += g->isClear ? 0 : 1;
      for (const auto& p : entriesOf<PlasterPosition>(ToolsBehavior::lists().plasters))
        n += p->isOpen;
      return n;
    };
    const int before = open();
    dragTip(tool, G(tablo(), -150, 30));
    lift();
    wait(0.7);
    EXPECT_EQ(table().id, state) << what;
    EXPECT_EQ(open(), before) << what;
    EXPECT_DOUBLE_EQ(tool.x(), tool.defaultPosition()->x) << what;
    EXPECT_DOUBLE_EQ(tool.dragSprite->alpha(), 1) << what;
    EXPECT_TRUE(tool.touchable()) << what;
  }

  void playThrough(const std::string& character, size_t splinters, bool misses = false) {
    name_ = "splinters-" + character;
    ChildScene& visit = enterByHook(character, kSplinters);
    visit_ = &visit;
    countSounds();
    const auto& lists = ToolsBehavior::lists();
    EXPECT_EQ(entriesOf<Splinter>(lists.splinters).size(), splinters);
    EXPECT_EQ(entriesOf<Leaf>(lists.splinters).size(), 6u);
    EXPECT_EQ(lists.galls.size(), 7u);
    EXPECT_EQ(lists.plasters.size(), 7u);
    EXPECT_EQ(visit.toolsBehavior->plastersPositions.size(), 7u);
    wait(0.5);
    screenshot(name_ + "-start");

    if (misses) {
      pullShort();
      takeStick();
    }
    pullEverythingOut();
    EXPECT_EQ(table().id, 1) << "the last prop out steps the case";
    // Six leaves react in turn from the five-label list, wrapping once; the splinters go on
    // from there, and the last prop out shows no reaction.
    EXPECT_EQ(table().splinterCounter, splinters == 3 ? 3 : 2);
    wait(0.6);
    screenshot(name_ + "-pulled-out");
    if (misses) tapSuitcaseEarly();
    openSuitcase();
    ASSERT_TRUE(table().spray);
    if (misses) dropAway(*table().spray, "the spray");

    sprayEveryGall();
    EXPECT_EQ(table().id, 2) << "the spray's drop finds every spot clean";
    wait(0.3);
    EXPECT_DOUBLE_EQ(table().spray->dragSprite->alpha(), 0) << "the spray is not needed any more";
    screenshot(name_ + "-sprayed");
    openSuitcase(name_ + "-plaster-suitcase");
    screenshot(name_ + "-plaster-box");
    if (misses) {
      const int colour = clinic::items::PlasterDarg::colour().id;
      dropAway(*table().napkinTool, "the plaster box");
      EXPECT_EQ(clinic::items::PlasterDarg::colour().id, colour % 5 + 1) << "the next colour";
    }

    coverEveryPlace();
    EXPECT_EQ(table().id, 3);
    EXPECT_FALSE(table().contains(table().napkinTool.get())) << "the last release removes it";
    screenshot(name_ + "-plastered");
    expectFinaleShows();
    screenshot(name_ + "-finale");
    returnToMenu(8);
    EXPECT_EQ(applause(), 1) << "one finale";
    EXPECT_TRUE(tools::utils::Time::functions() == nullptr ||
                tools::utils::Time::functions()->empty());
  }

  std::string name_;
  ChildScene* visit_ = nullptr;
};

// The girl's visit also lets tools go away from their targets and taps the suitcase early.
TEST_F(SplintersCase, TheGirlIsTreatedFromTheSplintersToThePlasters) {
  playThrough("girl", 3, true);
}

TEST_F(SplintersCase, TheBoyIsTreatedFromTheSplintersToThePlasters) {
  playThrough("boy", 3);
}

TEST_F(SplintersCase, TheAfroHandHasTwoSplintersAndItsOwnPlaces) {
  playThrough("afro", 2);
}

TEST_F(SplintersCase, StatesOnlyMoveForwardAndEachStepHandsOverOnce) {
  enterByHook("girl", kSplinters);
  countSounds();
  SplinterTable& splinters = table();
  splinters.setState(1);
  splinters.setState(1);
  openSuitcase();
  int sprays = 0;
  for (int i = 0; i < splinters.numChildren(); ++i) {
    sprays += dynamic_cast<clinic::items::SprayDrag*>(splinters.getChildAt(i)) ? 1 : 0;
  }
  EXPECT_EQ(sprays, 1) << "a second report of the same step hands nothing over again";

  // A dirt spot shows its clean look at once and has lost the dirty one after 1 s.
  auto gall = entriesOf<Gall>(ToolsBehavior::lists().galls).front();
  gall->clear();
  wait(0.35);
  EXPECT_DOUBLE_EQ(gall->image_gallw->alpha(), 1);
  EXPECT_GT(gall->image_gall->alpha(), 0);
  wait(0.7);
  EXPECT_DOUBLE_EQ(gall->image_gall->alpha(), 0);

  splinters.setState(3);
  splinters.setState(2);
  EXPECT_EQ(splinters.id, 3) << "no step back";
  runUntil([this] { return atMenu(); }, 9, "the menu");
  EXPECT_EQ(applause(), 1);
}

// The table's own rows, each creator and step called directly: where the patient sits, what
// each creator lays out and sounds, and what each step sets going and when.
TEST_F(SplintersCase, TheTableLaysOutItsRowsAndTimesItsSteps) {
  using testkit::held;
  using testkit::run;
  using T = SplinterTable;
  enterByHook("girl", kSplinters);
  SplinterTable& t = table();
  auto& child = *clinic::scene::Scene::child;
  expectPose(child, {192, 186, 0, 0.75});
  expectPose(*child.background, {0, 70 / 0.75, 0, 1 / 0.75});
  EXPECT_EQ(child.face->neutralPosition(), "EmotionNeutral");

  // The box's lid lies just under its front when it comes.
  Object* lid = nullptr;
  const auto top = [&]() -> Object* {
    return lid = t.getChildAt(t.getChildIndex(t.bottom.get()) - 1);
  };
  // clang-format off
  expectCreatorRows({
      {"spray", run(t, &T::initSpray), "Bonkute_stalas",
       {{"spray", held(t, &T::spray), XY{0, -10}, false, false, false,
         {0, -10, 0, 0.5}, 0, {0, -10, 0, 0.5}, false, true}}},
      {"plaster box", run(t, &T::initBox), "Dezute_stalas",
       {{"lid", top, std::nullopt, false, false, false,
         {0, 0, 0, 0.1}, 0.3, {0, 0, 0, 0.5}, true, true},
        {"front", held(t, &T::bottom), std::nullopt, false, false, false,
         {0, 0, 0, 0.1}, 0.3, {0, 0, 0, 0.5}, true, true}}},
      {"plaster", run(t, &T::initPlaster), nullptr,
       {{"plaster", held(t, &T::napkinTool), XY{0, -50}, false, true, false,
         {0, -20, 0, 0.4}, 0.3, {0, -50, 0, 0.4}, true, false}}},
  });
  // clang-format on
  EXPECT_FALSE(lid->touchable());
  EXPECT_FALSE(t.bottom->touchable());
  EXPECT_DOUBLE_EQ(t.bottom->pivotX(), t.bottom->width() / t.bottom->scaleX() / 2);
  EXPECT_DOUBLE_EQ(t.bottom->pivotY(), t.bottom->height() / t.bottom->scaleY() * 0.8);
  EXPECT_GT(t.getChildIndex(t.bottom.get()), t.getChildIndex(t.napkinTool.get()))
      << "the box's front over the plaster";
  // A plaster let go comes back from 25 below its place.
  auto& plaster = *t.napkinTool;
  plaster.setAlpha(0.3);
  t.onStop(&plaster);
  EXPECT_DOUBLE_EQ(plaster.alpha(), 1);
  EXPECT_DOUBLE_EQ(plaster.y(), -50 + 25);
  wait(0.1);
  EXPECT_LT(plaster.y(), -50 + 25);
  EXPECT_GT(plaster.y(), -50);
  wait(0.25);
  EXPECT_DOUBLE_EQ(plaster.y(), -50);

  const std::string thanks = "eSypsosiPoVeiksmo";
  countSounds();
  t.setState(1);
  EXPECT_EQ(child.face->currentEmotion, thanks);
  expectMoments(
      {{1.2, "the spray's suitcase", suitcaseCame()}, {2.3, "the thank-you", faceLeft(thanks)}});
  t.setState(2);
  EXPECT_EQ(child.face->currentEmotion, thanks);
  expectMoments({{1.0, "the plaster box's suitcase", suitcaseCame()},
                 {2.3, "the thank-you", faceLeft(thanks)}});
  t.setState(3);
  EXPECT_EQ(child.face->currentEmotion, thanks);
  t.onStop(&plaster);
  EXPECT_FALSE(t.contains(&plaster)) << "the last plaster leaves the table";
  expectMoments({{2.0, "the finale", [this] { return sounds["P_plojimai"] > 0; }},
                 {2.3, "the thank-you", faceLeft(thanks)}});
}

// A plaster let go within 30 of an open slot covers it; every drop first dims the first slot.
TEST_F(SplintersCase, APlasterCoversAnOpenSlotWithin30AndTakesItsPlace) {
  ChildScene& visit = enterByHook("girl", kSplinters);
  clinic::items::PlasterDarg::colour().id = 1;  // the next plaster is the second colour, blue
  auto plaster = runtime::make<clinic::items::PlasterDarg>();
  table().addChild(plaster.get());
  plaster->setScaleX(0.4);
  plaster->setScaleY(0.4);
  auto& entry = *visit.toolsBehavior->plastersPositions.front();
  auto& holder = dynamic_cast<engine::display::DisplayObjectContainer&>(
      *entry.getProperty("holder").asObject());
  auto& slot = *entry.getProperty("child").as<PlasterPosition>();
  const XY at = G(holder, slot.x(), slot.y());
  const auto dropAt = [&](const XY& target) {
    const auto local = table().globalToLocal(Point(target.x, target.y));
    plaster->setX(local->x - plaster->hitPoint->x * plaster->scaleX());
    plaster->setY(local->y - plaster->hitPoint->y * plaster->scaleY());
    visit.itemDrop(plaster.get());
  };
  const size_t stuck = ToolsBehavior::lists().plastersImg.size();
  dropAt({at.x + 30.5, at.y});
  EXPECT_TRUE(slot.isOpen) << "30 away is too far";
  EXPECT_DOUBLE_EQ(slot.alpha(), 0.2);
  EXPECT_EQ(ToolsBehavior::lists().plastersImg.size(), stuck);
  const auto carried = plaster->getTransformationMatrix(&holder);
  // The smile is drawn from "eSypsosi" and "eSypsosi2".
  const auto smiles = [&](size_t take) {
    runtime::Random::seed(testkit::seedDrawing(take, 2 - 0.001));
    return std::string(take == 0 ? "eSypsosi" : "eSypsosi2");
  };
  std::string smile = smiles(1);
  dropAt({at.x + 29.5, at.y});
  EXPECT_EQ(visit.child->face->currentEmotion, smile);
  EXPECT_FALSE(slot.isOpen);
  EXPECT_DOUBLE_EQ(slot.alpha(), 0.5);
  ASSERT_EQ(ToolsBehavior::lists().plastersImg.size(), stuck + 1);
  auto& image = dynamic_cast<engine::display::Sprite&>(*ToolsBehavior::lists().plastersImg.back());
  auto* picture = dynamic_cast<engine::display::Image*>(image.getChildAt(0));
  ASSERT_TRUE(picture);
  EXPECT_TRUE(testkit::isTexture(picture->texture(), "plastersbox/melynas3")) << "in its colour";
  // It starts at 1.2 times the tool's size on the holder, evenly.
  const double size = std::hypot(carried->a, carried->b);
  EXPECT_NEAR(image.scaleX(), 1.2 * size, 1e-6);
  EXPECT_NEAR(image.scaleY(), 1.2 * size, 1e-6);
  EXPECT_EQ(image.parent(), &holder);
  EXPECT_EQ(holder.getChildIndex(&image), holder.numChildren() - 1) << "on top";
  wait(0.15);
  EXPECT_GT(std::abs(image.x() - slot.x()) + std::abs(image.y() - slot.y()), 1e-3) << "on its way";
  wait(0.2);
  EXPECT_NEAR(image.x(), slot.x(), 1e-6);
  EXPECT_NEAR(image.y(), slot.y(), 1e-6);
  EXPECT_NEAR(image.rotation(), slot.rotation(), 1e-6);
  EXPECT_NEAR(image.scaleX(), slot.scaleX() * 1.2, 1e-6);
  EXPECT_NEAR(image.scaleY(), slot.scaleY() * 1.2, 1e-6);
  auto& next = *visit.toolsBehavior->plastersPositions.at(1);
  auto& nextSlot = *next.getProperty("child").as<PlasterPosition>();
  smile = smiles(0);
  dropAt(
      G(dynamic_cast<Object&>(*next.getProperty("holder").asObject()), nextSlot.x(), nextSlot.y()));
  EXPECT_FALSE(nextSlot.isOpen);
  EXPECT_EQ(visit.child->face->currentEmotion, smile);
  plaster->removeFromParent(true);
}

// Each splinter pulled out shows the next of four reactions for 0.8 s, from the table's counter.
TEST_F(SplintersCase, SplintersPulledOutReactInTurnFor0_8SecondsEach) {
  auto& face = *enterByHook("girl", kSplinters).child->face;
  wait(0.5);
  const char* wanted[] = {"syosena_nustebusi", "eJaustukasEue", "syosena_nustebusi"};
  const auto splinters = entriesOf<Splinter>(ToolsBehavior::lists().splinters);
  ASSERT_EQ(splinters.size(), std::size(wanted));
  // The last one out would end the step instead; two are enough to see the turn.
  for (size_t i = 0; i + 1 < splinters.size(); ++i) {
    SCOPED_TRACE("splinter " + std::to_string(i + 1));
    EXPECT_EQ(table().splinterCounter, static_cast<int>(i));
    pull(xy(touchPoint(*splinters[i]->splinter)), *splinters[i], 50);
    ASSERT_TRUE(splinters[i]->removed);
    EXPECT_EQ(face.currentEmotion, wanted[i]);
    wait(0.7);
    EXPECT_EQ(face.currentEmotion, wanted[i]);
    wait(0.2);
    EXPECT_EQ(face.currentEmotion, face.neutralPosition());
  }
}

// A splinter coming out cries the voice its draw takes, of five. Each child's splinters, pulled
// out in turn, take the voices from its row's first on, so that the three children cry all five.
struct VoicesRow {
  const char* character;
  size_t first;  // the first splinter's voice
};
void PrintTo(const VoicesRow& row, std::ostream* os) {
  *os << row.character << " from voice " << row.first + 1;
}

class SplintersCaseVoices : public SplintersCase, public ::testing::WithParamInterface<VoicesRow> {
 protected:
  static constexpr size_t kVoices = 5;

  // Pulls `splinter` by touches to short of its coming out, then draws `voice` for the move that
  // frees it.
  void pullOutCrying(Splinter& splinter, size_t voice) {
    const XY grab = xy(touchPoint(*splinter.splinter));
    const XY o = G(splinter, 0, 0), x = G(splinter, 1, 0);
    const auto along = [&](double d) {
      return XY{grab.x + (x.x - o.x) * d, grab.y + (x.y - o.y) * d};
    };
    finger_ = grab;
    down(finger_);
    glide(along(30), 6);
    ASSERT_FALSE(splinter.removed) << "a short pull holds it";
    runtime::Random::seed(testkit::seedDrawing(voice, kVoices - 0.001));
    glide(along(50), 1);
    lift();
    ASSERT_TRUE(splinter.removed);
  }
  // How often each voice, P_rakstis_01 to _05, was asked for.
  std::vector<int> voicesHeard() {
    std::vector<int> n;
    for (size_t v = 1; v <= kVoices; ++v) n.push_back(sounds["P_rakstis_0" + std::to_string(v)]);
    return n;
  }
};

TEST_P(SplintersCaseVoices, EachSplinterOutCriesTheVoiceItsDrawTakes) {
  enterByHook(GetParam().character, kSplinters);
  wait(0.5);
  countSounds();
  const auto splinters = entriesOf<Splinter>(ToolsBehavior::lists().splinters);
  for (size_t i = 0; i < splinters.size(); ++i) {
    const size_t voice = (GetParam().first + i) % kVoices;
    SCOPED_TRACE("voice " + std::to_string(voice + 1));
    std::vector<int> wanted = voicesHeard();
    ++wanted[voice];
    pullOutCrying(*splinters[i], voice);
    EXPECT_EQ(voicesHeard(), wanted);
    wait(0.9);
  }
}

INSTANTIATE_TEST_SUITE_P(Children, SplintersCaseVoices,
                         ::testing::Values(VoicesRow{"girl", 0}, VoicesRow{"boy", 3},
                                           VoicesRow{"afro", 1}),
                         [](const auto& info) { return std::string(info.param.character); });

TEST_F(SplintersCase, LeavingDuringTheCaseLeavesNothingRunning) {
  ChildScene& visit = enterByHook("afro", kSplinters);
  runtime::Ref<clinic::patient::HandZoom> hand = visit.child->handZoom;
  runtime::Ref<clinic::patient::BodySplinters> body =
      runtime::dynamicRef<clinic::patient::BodySplinters>(visit.child->body);
  auto leaf = entriesOf<Leaf>(ToolsBehavior::lists().splinters).front();
  down(xy(touchPoint(*leaf)));
  wait(0.5);
  visit.exitStage();  // as the exit button does, while the leaf is held
  runUntil([this] { return atMenu(); }, 5, "the menu");
  wait(5);
  auto* juggler = engine::core::Engine::juggler();
  EXPECT_FALSE(juggler->contains(hand->prt.get())) << "the foam is off the juggler";
  EXPECT_FALSE(juggler->contains(body->prt.get()));
  EXPECT_DOUBLE_EQ(hand->addY(), 0) << "no twitch after the visit";
  EXPECT_TRUE(tools::utils::Time::functions() == nullptr ||
              tools::utils::Time::functions()->empty());
  EXPECT_FALSE(clinic::scene::Scene::splinterTable);
}

}  // namespace
