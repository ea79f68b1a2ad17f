#include "clinic/scene/ChildScene.h"
#include "clinic/shell/Drugsbox.h"
#include "clinic/shell/FinalPopup.h"
#include "clinic/shell/Game.h"
#include "clinic/shell/Setup.h"
#include "clinic/table/Table.h"
#include "engine/extensions/PexParticleSystem.h"
#include "testkit/PlayKit.h"
#include "tools/utils/TouchUtil.h"

namespace {

using clinic::scene::ChildScene;
using clinic::shell::Drugsbox;
using clinic::shell::FinalPopup;
using clinic::shell::Game;
using runtime::Ref;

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

}  // namespace
