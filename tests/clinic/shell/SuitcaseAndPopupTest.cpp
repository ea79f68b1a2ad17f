#include <algorithm>
#include <array>
#include <cmath>

#include "clinic/scene/ChildScene.h"
#include "clinic/shell/Drugsbox.h"
#include "clinic/shell/FinalPopup.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/Hands.h"
#include "clinic/shell/Setup.h"
#include "clinic/table/Table.h"
#include "engine/extensions/PexParticleSystem.h"
#include "testkit/PlayKit.h"
#include "tools/utils/SoundManager.h"
#include "tools/utils/TouchUtil.h"

namespace {

using clinic::scene::ChildScene;
using clinic::shell::Drugsbox;
using clinic::shell::FinalPopup;
using clinic::shell::Game;
using runtime::Ref;
using testkit::expectPose;
using testkit::Pose;
using testkit::showsTexture;
using tools::utils::SoundManager;

class SuitcaseAndPopupTest : public testkit::PlayTest {
 protected:
  // A case entered by the test hook, with the patient set loaded.
  ChildScene& toCase() {
    startToTitle();
    clinic::shell::Setup::setup("girl");
    Game::newScene("child",
                   runtime::make<runtime::Array>(std::initializer_list<runtime::Value>{0}));
    runUntil([this] { return scene<ChildScene>() && !game().switching(); }, 5, "the case");
    return *scene<ChildScene>();
  }
  static Ref<engine::extensions::ParticleSystem> burst() {
    auto config = runtime::XML::parse(
        "<particleEmitterConfig><maxParticles value=\"20\"/><particleLifeSpan value=\"0.5\"/>"
        "<startParticleSize value=\"10\"/><speed value=\"100\"/><angle value=\"270\"/>"
        "<blendFuncSource value=\"1\"/><blendFuncDestination value=\"771\"/>"
        "</particleEmitterConfig>");
    return runtime::make<engine::extensions::PexParticleSystem>(
        config, Game::assets()->getTexture("tableparticleTexture"));
  }
};

TEST_F(SuitcaseAndPopupTest, ATapOpensTheSuitcaseOnceAndAnnouncesTheToolLater) {
  ChildScene& room = toCase();
  auto box = runtime::make<Drugsbox>(burst());
  box->setX(192);
  box->setY(256);
  room.addChild(box.get());
  int completions = 0;
  box->onComplete->addOnce(runtime::fn([&completions] { ++completions; }));
  tap(*box->front);
  EXPECT_EQ(completions, 0) << "not armed yet";
  box->openBox();
  tap(*box->front);
  EXPECT_FALSE(box->touchable());
  runFor(0.5);
  EXPECT_EQ(completions, 0);
  runFor(0.1);
  EXPECT_EQ(completions, 1);
  // The tap is gone with the first one: a second tap reaches nothing.
  EXPECT_EQ(tools::utils::TouchUtil::registrationOf(*box->front), nullptr);
  runFor(1);
  EXPECT_EQ(completions, 1) << "a listener added once is gone after the dispatch";
  runFor(2);
  EXPECT_DOUBLE_EQ(box->x(), 300);
}

// Where the table stops it, the suitcase shows whole on the screen, and its whole face (the
// body below the lid as much as the lid) is the tap that opens it.
TEST_F(SuitcaseAndPopupTest, TheSuitcaseShowsWholeAndATapOnItsBodyOpensIt) {
  toCase();
  auto& table = *ChildScene::tablo.get();
  Drugsbox& box = *table.doctorBox;
  int completions = 0;
  box.onComplete->add(runtime::fn([&completions] { ++completions; }));
  table.showBox();
  runFor(1.2);
  const auto& screen = *Game::screenSize();
  for (Object* part : {box.back.get(), box.front.get(), box.hand.get()}) {
    const auto bounds = part->getBounds(&game());
    EXPECT_GE(bounds->x, screen.x);
    EXPECT_LE(bounds->right(), screen.right());
  }
  const auto body = box.back->getBounds(&game());
  for (double fx : {0.1, 0.5, 0.9}) {
    for (double fy : {0.25, 0.5, 0.85}) {
      const auto p =
          game().localToGlobal(Point(body->x + body->width * fx, body->y + body->height * fy));
      EXPECT_TRUE(hittable(*box.front, *p)) << "at " << fx << ", " << fy << " of the body";
    }
  }
  const auto face = box.front->getBounds(&game())->intersection(Game::screenSize());
  const auto middle =
      game().localToGlobal(Point(face->x + face->width / 2, face->y + face->height * 0.75));
  down(*middle);
  up(*middle);
  runFor(0.6);
  EXPECT_EQ(completions, 1);
}

TEST_F(SuitcaseAndPopupTest, LeavingTheSceneStopsThePendingSuitcaseSteps) {
  ChildScene& room = toCase();
  auto box = runtime::make<Drugsbox>(burst());
  room.addChild(box.get());
  int completions = 0;
  box->onComplete->add(runtime::fn([&completions] { ++completions; }));
  box->openBox();
  box->openBoxAni();
  box->dispose();
  runFor(1);
  EXPECT_EQ(completions, 0);
}

TEST_F(SuitcaseAndPopupTest, HandsSlideInClapInTimeAndStopWithTheScene) {
  ChildScene& room = toCase();
  auto popup = runtime::make<FinalPopup>();
  room.addChild(popup.get());
  runFor(0.05);
  EXPECT_DOUBLE_EQ(popup->hand1->x(), -400) << "hand 1 waits 0.1 s";
  EXPECT_GT(popup->hand2->x(), -400);
  runFor(0.4);
  EXPECT_DOUBLE_EQ(popup->hand1->x(), -186);
  EXPECT_DOUBLE_EQ(popup->hand4->x(), 180);
  EXPECT_DOUBLE_EQ(popup->hand3->scaleX(), -1);
  // Each pair claps every sp1 + sp2 seconds: the front hand of pair 1 at (-18, -19) after 0.2 s
  // of its cycle, back at rest after 0.5 s.
  auto& front = *popup->hand1->frontHand;
  runUntil([&] { return front.x() < -17.9; }, 1, "the clap pose");
  EXPECT_NEAR(front.y(), -19, 0.5);
  runUntil([&] { return front.x() > -2.1; }, 1, "the rest pose");

  popup->removeFromParent(true);
  const double x = front.x();
  runFor(0.3);
  EXPECT_DOUBLE_EQ(front.x(), x) << "the clapping stopped with the popup";
}

// The suitcase as its table draws it, at half size: its parts in order and their first poses;
// a tap opens it to its open poses in 0.5 s with "G_Lagaminas_atsidaro" at volume 2, the stars
// start after 0.4 s, the parts are back 0.5 s after the tool is announced at 0.55 s, and it
// leaves for x 300 from 1.55 s to 2.55 s, with "Doctor_out".
TEST_F(SuitcaseAndPopupTest, TheSuitcaseOpensAndClosesThroughTheTablesPoses) {
  ChildScene& room = toCase();
  auto box = runtime::make<Drugsbox>(burst());
  room.addChild(box.get());
  EXPECT_EQ((std::array{box->scaleX(), box->scaleY()}), (std::array{0.5, 0.5}));
  struct Part {
    Object* object;
    const char* texture;
    Pose first, open;
    double skewOpen;
  };
  const Part parts[] = {
      {box->back.get(), "lagaminas_back", {0, 4.69, 1, 1, 0}, {-31.31, 16.69, 1, 0.95, 0}, -0.2},
      {box->star.get(), nullptr, {-115.75, 23.44, 1.4, 1.4, 0}, {-115.75, 23.44, 1.4, 1.4, 0}, 0},
      {box->front.get(), "lagaminas_front", {9, 159.85, 1, 1, 0}, {9, 162, 1, 0.95, 0}, 0.1},
      {box->hand.get(),
       "lagaminas_ranka",
       {35.62, -96.56, 1, 1, -0.19},
       {51.56, -85.31, 1, 1, -0.19},
       0},
      {box->prt.get(), nullptr, {-35, 290, 2, 2, 0}, {-35, 290, 2, 2, 0}, 0},
  };
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(box->getChildAt(i), parts[i].object) << "child " << i;
    expectPose(*parts[i].object, parts[i].first, "part " + std::to_string(i));
    if (parts[i].texture) {
      EXPECT_TRUE(
          showsTexture(dynamic_cast<engine::display::Image&>(*parts[i].object), parts[i].texture));
    }
  }
  EXPECT_DOUBLE_EQ(box->front->pivotY(), box->front->getBounds(box->front.get())->height - 15);
  EXPECT_EQ(box->star->currentFrame(), 0);
  EXPECT_DOUBLE_EQ(box->star->fps(), 30);
  EXPECT_EQ(box->star->numFrames(),
            static_cast<int>(Game::assets()->getTextures("star/star").size()));

  box->openBox();
  tap(*box->front);
  ASSERT_NE(SoundManager::record("G_Lagaminas_atsidaro"), nullptr);
  EXPECT_EQ(SoundManager::record("G_Lagaminas_atsidaro")->defVolume, 2);
  runFor(0.35);
  EXPECT_EQ(box->star->currentFrame(), 0) << "the stars wait 0.4 s";
  EXPECT_NE(box->back->skewX(), -0.2) << "still opening";
  runUntil([&] { return box->back->skewX() == -0.2; }, 0.2, "the suitcase open after 0.5 s");
  EXPECT_GT(box->star->currentFrame(), 0);
  for (int i = 0; i < 5; ++i) {
    expectPose(*parts[i].object, parts[i].open, "open part " + std::to_string(i));
    EXPECT_NEAR(parts[i].object->skewX(), parts[i].skewOpen, 1e-6) << "open part " << i;
  }
  runFor(0.4);
  EXPECT_NE(box->back->skewX(), 0) << "closing";
  runUntil([&] { return box->back->skewX() == 0; }, 0.2, "the suitcase closed 0.5 s later");
  for (int i = 0; i < 5; ++i)
    expectPose(*parts[i].object, parts[i].first, "closed part " + std::to_string(i));
  runFor(0.4);
  EXPECT_EQ(box->x(), 0) << "still there after 1.45 s";
  runFor(0.95);
  EXPECT_NE(box->x(), 300) << "on the way after 2.4 s";
  runFor(0.25);
  EXPECT_EQ(box->x(), 300) << "gone after 2.65 s";
  ASSERT_NE(SoundManager::record("Doctor_out"), nullptr);
  EXPECT_EQ(SoundManager::record("Doctor_out")->defVolume, 1);
}

// The four pairs as the popup's table gives them: each pair's pictures and rest poses, its start
// pose and mirror, its slide-in end and delay; each pair claps at its own sp1 and is back at rest
// after sp1 + sp2.
TEST_F(SuitcaseAndPopupTest, EachPairOfHandsSlidesAndClapsAsItsTableSays) {
  toCase();
  auto popup = runtime::make<FinalPopup>();
  struct Pair {
    clinic::shell::Hands* hands;
    const char* texture;
    double sp1, sp2;
    Pose start;
    double endX, delay;
  };
  const Pair pairs[] = {
      {popup->hand1.get(), "hand1", 0.2, 0.3, {-400, 39, 1, 1, -0.21}, -186, 0.1},
      {popup->hand2.get(), "hand2", 0.15, 0.2, {-400, 216, 1, 1, -0.21}, -163, 0},
      {popup->hand3.get(), "hand3", 0.1, 0.12, {400, 47, -1, 1, 0.29}, 194, 0.1},
      {popup->hand4.get(), "hand4", 0.18, 0.22, {400, 223, -1, 1, 0.39}, 180, 0},
  };
  const Pose backRest{-25, -45, 0.5, 0.5, -0.08}, frontRest{-2, 0, 0.5, 0.5, 0.08};
  for (int i = 0; i < 4; ++i) {
    const Pair& p = pairs[i];
    EXPECT_EQ(popup->getChildAt(i), p.hands) << "pair " << i;
    expectPose(*p.hands, p.start, p.texture);
    EXPECT_EQ(p.hands->getChildAt(0), p.hands->backHand.get());
    EXPECT_TRUE(showsTexture(*p.hands->backHand, std::string(p.texture) + "_k"));
    EXPECT_TRUE(showsTexture(*p.hands->frontHand, std::string(p.texture) + "_d"));
    expectPose(*p.hands->backHand, backRest, std::string(p.texture) + "_k");
    expectPose(*p.hands->frontHand, frontRest, std::string(p.texture) + "_d");
    for (auto* hand : {p.hands->backHand.get(), p.hands->frontHand.get()}) {
      const auto own = hand->getBounds(hand);
      EXPECT_DOUBLE_EQ(hand->pivotX(), own->width / 2);
      EXPECT_DOUBLE_EQ(hand->pivotY(), own->height / 2);
    }
  }
  // Frame by frame (60 a second): each pair's hands reach their clap pose at sp1 and their rest
  // again at sp1 + sp2 (to a frame); the pairs stand at their slide-in's start until their delay
  // and at its end 0.3 s later.
  const Pose backClap{-22, -34, 0.5, 0.5, 0.05}, frontClap{-18, -19, 0.5, 0.5, 0.03};
  struct Seen {
    double clapAt = -1, restAt = -1;
  } seen[4];
  const auto near = [](const Object& hand, const Pose& pose) {
    return std::abs(hand.x() - pose.x) < 0.25 && std::abs(hand.y() - pose.y) < 0.25 &&
           std::abs(hand.rotation() - pose.rotation) < 0.01;
  };
  for (int frame = 1; frame <= 36; ++frame) {
    runFor(1.0 / 60);
    const double t = frame / 60.0;
    for (int i = 0; i < 4; ++i) {
      const Pair& p = pairs[i];
      const bool clap = near(*p.hands->frontHand, frontClap) && near(*p.hands->backHand, backClap);
      const bool rest = near(*p.hands->frontHand, frontRest) && near(*p.hands->backHand, backRest);
      if (clap && seen[i].clapAt < 0) seen[i].clapAt = t;
      if (rest && seen[i].clapAt >= 0 && seen[i].restAt < 0) seen[i].restAt = t;
      if (t < p.delay - 1e-9) {
        EXPECT_EQ(p.hands->x(), p.start.x) << p.texture << " at " << t;
      }
      if (t > p.delay + 0.3 + 1.5 / 60) {
        EXPECT_EQ(p.hands->x(), p.endX) << p.texture << " at " << t;
      }
    }
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(seen[i].clapAt, pairs[i].sp1, 1.0 / 60) << pairs[i].texture << " claps";
    EXPECT_NEAR(seen[i].restAt, pairs[i].sp1 + pairs[i].sp2, 1.0 / 60)
        << pairs[i].texture << " rests";
  }
}

}  // namespace
