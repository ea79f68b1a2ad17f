#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "clinic/scene/ChildScene.h"

#include "clinic/shell/AssetsOrganizer.h"
#include "clinic/shell/FristScene.h"
#include "clinic/shell/HomeScene.h"
#include "clinic/shell/Main.h"
#include "clinic/shell/Setup.h"
#include "engine/core/Engine.h"
#include "engine/textures/TextureAtlas.h"
#include "platform/display/Stage.h"
#include "platform/ext/RateBox.h"
#include "testkit/PlayKit.h"

namespace {

using clinic::scene::ChildScene;
using clinic::shell::FristScene;
using clinic::shell::Game;
using clinic::shell::HomeScene;
using clinic::shell::Setup;
using engine::core::Engine;
using platform::ext::RateBox;

class TitleAndMenuTest : public testkit::PlayTest {
 protected:
  // Title → Play → menu, with the fader done.
  HomeScene& toMenu() {
    startToTitle();
    tap(*scene<FristScene>()->play);
    runUntil([this] { return atMenu(); }, 3, "the menu");
    return *scene<HomeScene>();
  }
  // Menu → a patient → the folder in place.
  HomeScene& toFolder(const char* character) {
    HomeScene& menu = toMenu();
    const auto& button = std::string(character) == "boy"    ? menu.mainButton
                         : std::string(character) == "girl" ? menu.mainButton2
                                                            : menu.mainButton3;
    tap(*button);
    runFor(2);
    return menu;
  }
};

TEST_F(TitleAndMenuTest, TitleShowsOnceTheMenuSetAndTheSkeletonPackageAreReady) {
  launch();
  EXPECT_NE(launcher->main()->prelaoder(), nullptr);
  startToTitle();
  runFor(1.0 / 60);  // the launch movie leaves once the engine has drawn the title
  EXPECT_EQ(launcher->main()->prelaoder(), nullptr);
  EXPECT_NE(Game::assets()->getTextureAtlas("children_backs"), nullptr);
  EXPECT_NE(Game::factory()->buildArmature("Preloader_small"), nullptr);
  EXPECT_EQ(Game::stagesProxy()->getStagesQuantity(), 6);
  EXPECT_EQ(Setup::currentScene(), "first");
  runFor(3);  // the title has dropped in and the Play button pulses
  screenshot("title");
}

TEST_F(TitleAndMenuTest, PlayFadesToTheMenuOnceAndLogsIt) {
  startToTitle();
  auto* title = scene<FristScene>();
  tap(*title->play);
  ASSERT_NE(game().fade(), nullptr);
  EXPECT_DOUBLE_EQ(game().fade()->scaleX(), 1.08);
  title->ontrigered(nullptr);  // a second press while the fader runs
  EXPECT_EQ(services->events, std::vector<std::string>{"Play pressed"});
  runUntil([this] { return scene<HomeScene>() != nullptr; }, 0.4, "the menu under the fader");
  runUntil([this] { return game().fade() == nullptr; }, 0.5, "the fader gone");
  EXPECT_EQ(game().stImage(), nullptr) << "the fader path shows no loading screen";
  EXPECT_EQ(Setup::currentScene(), "char");
}

TEST_F(TitleAndMenuTest, GateWrongAnswerResumesTheEngineAndLateBannerCallsAreIgnored) {
  startToTitle();
  auto* title = scene<FristScene>();
  tap(*title->forParentsBut);
  EXPECT_FALSE(Engine::current()->isStarted());
  EXPECT_NE(services->gate->parent(), nullptr);
  EXPECT_TRUE(FristScene::clicked);
  (*services->gateFailed)();
  EXPECT_TRUE(Engine::current()->isStarted());
  EXPECT_EQ(services->gate->parent(), nullptr);
  EXPECT_FALSE(FristScene::clicked);

  tap(*title->play);
  runUntil([this] { return scene<HomeScene>() != nullptr; }, 1, "the menu");
  (*services->bannerReady)();  // the banner's picture arrives after the title is gone
  EXPECT_EQ(services->banner->parent(), nullptr);
}

// 1.5 s after the title shows, the Play button starts to pulse: up to 1.1 and back in 1 s.
// Both grown-ups' ways pass the gate to their page, which holds the scene until it closes.
TEST_F(TitleAndMenuTest, TheGrownUpsPagesWaitBehindTheGateAndPlayPulses) {
  startToTitle();
  auto* title = scene<FristScene>();
  runFor(1.4);
  EXPECT_EQ(title->timeline, nullptr) << "no pulse yet";
  runUntil([&] { return title->timeline != nullptr; }, 0.6, "the pulse");
  double largest = 0, smallest = 2, lastPeak = -1, period = 0, t = 0;
  double previous = title->play->scaleX();
  bool rising = true;
  for (int i = 0; i < 150; ++i, t += 1.0 / 60) {
    runFor(1.0 / 60);
    const double scale = title->play->scaleX();
    largest = std::max(largest, scale);
    smallest = std::min(smallest, scale);
    if (rising && scale < previous) {
      if (lastPeak >= 0) period = t - lastPeak;
      lastPeak = t;
    }
    rising = scale >= previous;
    previous = scale;
  }
  EXPECT_NEAR(largest, 1.1, 0.002);
  EXPECT_NEAR(smallest, 1.0, 0.002);
  EXPECT_NEAR(period, 1.0, 0.05);

  struct Way {
    const char* name;
    std::function<void()> open;
    const char* event;
    const char* page;
  };
  const Way ways[] = {
      {"corner button", [&] { tap(*title->forParentsBut); }, "For parens", "Grown-ups Stuff"},
      {"banner", [&] { title->onBannerCliked(nullptr); }, "More apps", "More From Us"},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    way.open();
    EXPECT_TRUE(FristScene::clicked);
    EXPECT_FALSE(Engine::current()->isStarted());
    EXPECT_NE(services->gate->parent(), nullptr);
    ASSERT_TRUE(services->gateCorrect);
    (*services->gateCorrect)();
    EXPECT_EQ(services->events.back(), way.event);
    EXPECT_EQ(services->calls.back(), std::string("createWebPage ") + way.page);
    EXPECT_EQ(services->gate->parent(), nullptr);
    EXPECT_FALSE(Engine::current()->isStarted()) << "the page holds the scene";
    const double held = title->play->scaleX();
    title->ontrigered(nullptr);
    EXPECT_EQ(scene<FristScene>(), title) << "Play does nothing while the page is open";
    ASSERT_TRUE(services->pageClose);
    (*services->pageClose)();
    EXPECT_TRUE(Engine::current()->isStarted());
    EXPECT_FALSE(FristScene::clicked);
    runFor(0.3);
    EXPECT_NE(title->play->scaleX(), held) << "the pulse goes on";
  }
}

// The corner of the menu holds the home button over the characters and the characters button
// over the folder, each inside the visible area's top-right corner.
TEST_F(TitleAndMenuTest, TheMenuCornerSwapsTheHomeAndCharactersButtons) {
  HomeScene& menu = toMenu();
  struct Corner {
    engine::display::Button* button;
    double scale, margin;
  };
  const Corner corners[] = {{menu.exitBut.get(), 0.3, 5}, {menu.charBut.get(), 0.4, 5}};
  const auto& area = *Game::screenSize();
  for (const Corner& c : corners) {
    EXPECT_DOUBLE_EQ(c.button->scaleX(), c.scale);
    EXPECT_DOUBLE_EQ(c.button->x(), area.x + area.width - c.margin - c.button->width());
    EXPECT_DOUBLE_EQ(c.button->y(), area.y + c.margin);
  }
  const auto shows = [](engine::display::Button& shown, engine::display::Button& hidden) {
    EXPECT_DOUBLE_EQ(shown.alpha(), 1);
    EXPECT_TRUE(shown.touchable());
    EXPECT_DOUBLE_EQ(hidden.alpha(), 0);
    EXPECT_FALSE(hidden.touchable());
  };
  shows(*menu.exitBut, *menu.charBut);
  tap(*menu.mainButton2);
  runFor(2);
  shows(*menu.charBut, *menu.exitBut);
  tap(*menu.charBut);
  runFor(1.2);
  shows(*menu.exitBut, *menu.charBut);
  EXPECT_EQ(services->events.back(), "Chars selection button");
  tap(*menu.exitBut);
  runUntil([this] { return atTitle(); }, 3, "the title");
}

// The prompt is made once at start-up from the setup's texts, and only the run's first title
// tells it of the launch.
TEST_F(TitleAndMenuTest, TheRatingPromptIsMadeFromTheSetupAndToldOfTheLaunchOnce) {
  prepare();
  std::string setup;
  {
    std::ifstream in(root / "setup.xml");
    setup.assign(std::istreambuf_iterator<char>(in), {});
  }
  setup.insert(setup.rfind("</setup>"),
               "  <app_id>store-42</app_id>\n  <rate_title>Like the clinic?</rate_title>\n"
               "  <rate_message>Tell us with a few stars.</rate_message>\n");
  std::ofstream(root / "setup.xml") << setup;
  clinic::shell::Services::install(nullptr);  // the real extensions, not the recorder
  services = nullptr;
  HomeScene& menu = toMenu();
  const runtime::Ref<RateBox> box = RateBox::rateBox();
  ASSERT_TRUE(box);
  const RateBox::Settings& s = box->settings();
  EXPECT_EQ(s.iosAppId, "store-42");
  EXPECT_EQ(s.title, "Like the clinic?");
  EXPECT_EQ(s.message, "Tell us with a few stars.");
  EXPECT_EQ(s.rateNowLabel, "Rate it 5 stars");
  EXPECT_EQ(s.declineLabel, "Ask me later");
  EXPECT_EQ(s.neverAgainlabel, "Don't ask again");
  EXPECT_EQ(s.minLaunchesTilPrompt, 7);
  EXPECT_EQ(s.minEventsTilPrompt, 0);
  EXPECT_EQ(s.minDaysTilPrompt, 0);
  EXPECT_EQ(s.coolDownDays, 1);
  EXPECT_EQ(box->launches(), 1);

  tap(*menu.exitBut);
  runUntil([this] { return atTitle(); }, 3, "the title again");
  EXPECT_EQ(RateBox::rateBox(), box) << "one prompt a run";
  EXPECT_EQ(box->launches(), 1) << "a later title does not tell it again";
}

// The characters button and the folder's invisible back area both slide the patients back in,
// to 195.63, 112 and 280, and send the folder away.
TEST_F(TitleAndMenuTest, BothWaysBackFromTheFolderReturnThePatients) {
  HomeScene& menu = toFolder("girl");
  struct Way {
    const char* name;
    std::function<void()> back;
  };
  const Way ways[] = {{"characters button", [&] { tap(*menu.charBut); }},
                      {"folder's back area", [&] { tap(*menu.papke->backb); }}};
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    ASSERT_EQ(Setup::currentScene(), "scene");
    way.back();
    EXPECT_EQ(Setup::currentScene(), "char");
    EXPECT_EQ(services->events.back(), "Chars selection button");
    runFor(1.4);  // the third patient's 0.5 s delay and 0.8 s slide
    EXPECT_DOUBLE_EQ(menu.mainButton->x(), 195.63);
    EXPECT_DOUBLE_EQ(menu.mainButton2->x(), 112);
    EXPECT_DOUBLE_EQ(menu.mainButton3->x(), 280);
    EXPECT_DOUBLE_EQ(menu.mainButton->y(), 388.91);
    EXPECT_DOUBLE_EQ(menu.mainButton2->y(), 186.35);
    EXPECT_DOUBLE_EQ(menu.mainButton3->y(), 183.53);
    EXPECT_DOUBLE_EQ(menu.papke->x(), 400);
    EXPECT_DOUBLE_EQ(menu.exitBut->alpha(), 1);
    tap(*menu.mainButton2);
    runFor(2);
  }
}

TEST_F(TitleAndMenuTest, ChoosingAPatientStoresItAndBringsTheFolder) {
  HomeScene& menu = toMenu();
  screenshot("menu");
  tap(*menu.mainButton3);
  tap(*menu.mainButton);  // a second patient while the first choice animates
  EXPECT_EQ(Setup::character(), "afro");
  EXPECT_TRUE(Setup::values().isAfro);
  EXPECT_DOUBLE_EQ(Setup::values().earYPos, -38);
  EXPECT_EQ(clinic::shell::AssetsOrganizer::character(), "afro");
  EXPECT_EQ(services->events, (std::vector<std::string>{"Play pressed", "Character pressed: EVA"}));
  runFor(2);
  EXPECT_DOUBLE_EQ(menu.papke->x(), -3);
  EXPECT_DOUBLE_EQ(menu.exitBut->alpha(), 0);
  EXPECT_FALSE(menu.exitBut->touchable());
  EXPECT_DOUBLE_EQ(menu.charBut->alpha(), 1);
  EXPECT_TRUE(menu.charBut->touchable());
  EXPECT_EQ(Setup::currentScene(), "scene");
  screenshot("folder");
}

TEST_F(TitleAndMenuTest, ATileReleasedOnItselfOpensItsCaseAfterAPause) {
  HomeScene& menu = toFolder("girl");
  auto& tiles = menu.papke->buts;
  // Released off the tile: only the press feedback.
  drag(touchPoint(*tiles[0]), touchPoint(*tiles[4]), 3);
  runFor(0.5);
  EXPECT_FALSE(menu.papke->sceneSelected);
  EXPECT_EQ(game().nextScene(), "menu");

  tap(*tiles[3]);
  runFor(0.3);
  EXPECT_EQ(game().nextScene(), "menu") << "the case opens 0.4 s after the release";
  runFor(0.15);
  EXPECT_EQ(game().nextScene(), "child");
  ASSERT_NE(game().stImage(), nullptr) << "the loading screen covers the switch";
  runUntil([this] { return scene<ChildScene>() && !game().switching(); }, 5, "the patient scene");
  EXPECT_EQ(scene<ChildScene>()->stageData->position, 3);
  EXPECT_EQ(game().stImage(), nullptr);
  EXPECT_EQ(Game::assets()->getTextureAtlas("children_backs"), nullptr);
  EXPECT_NE(Game::assets()->getTextureAtlas("tools"), nullptr);
}

TEST_F(TitleAndMenuTest, ATileWithoutACaseRecordDoesNothing) {
  prepare();
  std::ofstream(root / "stages.xml")
      << "<data><stages><stage id=\"mushroom\"/><stage id=\"splinters\"/></stages></data>";
  HomeScene& menu = toFolder("girl");
  tap(*menu.papke->buts[4]);
  runFor(1);
  EXPECT_FALSE(menu.papke->sceneSelected);
  EXPECT_EQ(game().nextScene(), "menu");
  tap(*menu.papke->buts[1]);  // the other tiles still open their cases
  runFor(0.5);
  EXPECT_EQ(game().nextScene(), "child");
  runUntil([this] { return !game().switching(); }, 5, "the patient scene");
}

TEST_F(TitleAndMenuTest, SceneRequestsDuringASwitchAreIgnored) {
  toFolder("boy");
  Setup::currentScene() = "child";  // as the folder's tile does
  Game::newScene("child", runtime::make<runtime::Array>(std::initializer_list<runtime::Value>{1}));
  Game::newScene("menu");
  runUntil([this] { return !game().switching(); }, 5, "the switch");
  ASSERT_NE(scene<ChildScene>(), nullptr);
  EXPECT_EQ(scene<ChildScene>()->stageData->position, 1);
  EXPECT_EQ(game().numChildren(), 1) << "no loading screen left behind";

  Game::newScene("menu");  // back from the case: loading screen, the folder at once
  runUntil([this] { return atMenu(); }, 5, "the menu");
  EXPECT_DOUBLE_EQ(scene<HomeScene>()->papke->x(), -3);
  EXPECT_EQ(game().numChildren(), 1);
}

}  // namespace
