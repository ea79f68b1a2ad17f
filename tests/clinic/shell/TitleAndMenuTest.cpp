#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "clinic/scene/ChildScene.h"

#include "clinic/shell/AssetsOrganizer.h"
#include "clinic/shell/Background.h"
#include "clinic/shell/FristScene.h"
#include "clinic/shell/HomeScene.h"
#include "clinic/shell/Main.h"
#include "clinic/shell/MainButton.h"
#include "clinic/shell/Papke.h"
#include "clinic/shell/Setup.h"
#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "engine/textures/TextureAtlas.h"
#include "platform/display/Stage.h"
#include "platform/ext/RateBox.h"
#include "testkit/PlayKit.h"
#include "tools/utils/SoundManager.h"

namespace {

using clinic::scene::ChildScene;
using clinic::shell::FristScene;
using clinic::shell::Game;
using clinic::shell::HomeScene;
using clinic::shell::Setup;
using engine::core::Engine;
using platform::ext::RateBox;
using testkit::expectPose;
using testkit::Pose;
using testkit::showsTexture;
using tools::utils::SoundManager;

class TitleAndMenuTest : public testkit::PlayTest {
 protected:
  // Title → Play → menu, with the fader done.
  HomeScene& toMenu() {
    startToTitle();
    tap(*scene<FristScene>()->play);
    runUntil([this] { return atMenu(); }, 3, "the menu");
    return *scene<HomeScene>();
  }
  // A tween made by a tap may have run its first frame when the tap returns: checks keep two
  // frames before a change and one after it.
  static constexpr double kMargin = 2.0 / 60;
  // From now, the boy, the girl and the third patient slide from `from` to `to` over 0.8 s after
  // 0.3, 0.4 and 0.5 s, and the folder to `folderTo` over 0.8 s after `folderDelay`; each is
  // checked just before its start and just before and after its end. `also` adds checks at
  // other moments (seconds from now).
  void expectSlides(HomeScene& menu, std::array<double, 3> from, std::array<double, 3> to,
                    double folderTo, double folderDelay,
                    std::vector<std::pair<double, std::function<void()>>> also = {}) {
    std::vector<std::pair<double, std::function<void()>>> moments = std::move(also);
    const auto slide = [&moments](Object& object, const std::string& name, double start, double end,
                                  double delay) {
      const double stop = delay + 0.8;
      if (delay > kMargin) {
        moments.emplace_back(delay - kMargin, [&object, start, name] {
          EXPECT_EQ(object.x(), start) << name << " waits";
        });
      }
      moments.emplace_back(stop - kMargin, [&object, end, name] {
        EXPECT_NE(object.x(), end) << name << " still on its way";
      });
      moments.emplace_back(stop + 1.0 / 60, [&object, end, name] {
        EXPECT_EQ(object.x(), end) << name << " arrived after 0.8 s";
      });
    };
    const double delays[] = {0.3, 0.4, 0.5};
    const std::string names[] = {"the boy", "the girl", "the third patient"};
    Object* patients[] = {menu.mainButton.get(), menu.mainButton2.get(), menu.mainButton3.get()};
    for (int i = 0; i < 3; ++i) slide(*patients[i], names[i], from[i], to[i], delays[i]);
    slide(*menu.papke, "the folder", menu.papke->x(), folderTo, folderDelay);
    std::stable_sort(moments.begin(), moments.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    long frames = 0;  // counted whole, so that the steps add up to the moments
    for (const auto& [at, check] : moments) {
      const long due = std::lround(at * 60);
      runFor(static_cast<double>(due - frames) / 60);
      frames = due;
      SCOPED_TRACE(at);
      check();
    }
  }
  // A picture's pivot at the middle of its own, unscaled size.
  static void expectCentred(engine::display::Image& image) {
    const auto own = image.getBounds(&image);
    EXPECT_DOUBLE_EQ(image.pivotX(), own->width / 2);
    EXPECT_DOUBLE_EQ(image.pivotY(), own->height / 2);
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
  auto& fade = *game().fade();
  EXPECT_TRUE(showsTexture(fade, "background_first"));
  const auto& stage = *Engine::current()->stage();
  expectPose(fade, {stage.stageWidth() / 2.0, stage.stageHeight() / 2.0, 1.08, 1.08, 0}, "fader");
  const auto own = fade.getBounds(&fade);
  EXPECT_EQ((std::array{fade.pivotX(), fade.pivotY()}),
            (std::array{own->width / 2, own->height / 2}));
  EXPECT_LT(fade.alpha(), 0.2) << "from clear";
  title->ontrigered(nullptr);  // a second press while the fader runs
  EXPECT_EQ(services->events, std::vector<std::string>{"Play pressed"});
  stripWithin(0.15, "title-to-menu-covering", 3, 0.05);
  EXPECT_EQ(scene<HomeScene>(), nullptr) << "the fader covers the title for 0.2 s";
  EXPECT_GT(fade.alpha(), 0.5);
  runFor(0.07);
  EXPECT_NE(scene<HomeScene>(), nullptr) << "the menu under the fader";
  stripWithin(0.2, "title-to-menu-uncovering", 3, 0.08);
  EXPECT_NE(game().fade(), nullptr) << "uncovering the menu over 0.3 s";
  runFor(0.1);
  EXPECT_EQ(game().fade(), nullptr);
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
      // The page's title, then its address: the setup's "for_parents" or "more_apps".
      {"corner button", [&] { tap(*title->forParentsBut); }, "For parens",
       "Grown-ups Stuff http://127.0.0.1:9/parents"},
      {"banner", [&] { title->onBannerCliked(nullptr); }, "More apps",
       "More From Us http://127.0.0.1:9/apps"},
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
  EXPECT_NE(game().fade(), nullptr) << "back to the title through the fader";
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
    // In from the left edge to 195.63, 112 and 280; the folder away with no wait.
    expectSlides(menu, {-400, -400, -400}, {195.63, 112, 280}, 400, 0,
                 {{0.55, [&] { EXPECT_EQ(menu.charBut->alpha(), 0) << "gone in 0.5 s"; }},
                  {0.45, [&] { EXPECT_EQ(menu.exitBut->alpha(), 0) << "waits 0.5 s"; }},
                  {1.05, [&] { EXPECT_EQ(menu.exitBut->alpha(), 1) << "in 0.5 s later"; }}});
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

  const Point tile = touchPoint(*tiles[3]);
  down(tile);
  runFor(0.15);
  EXPECT_DOUBLE_EQ(tiles[3]->scaleX(), 0.45) << "pressed";
  ASSERT_NE(SoundManager::record("Herojaus_ligos_paspaudimas"), nullptr);
  up(tile);
  runFor(0.3);
  EXPECT_EQ(game().nextScene(), "menu") << "the case opens 0.4 s after the release";
  runFor(0.15);
  EXPECT_EQ(game().nextScene(), "child");
  EXPECT_FALSE(SoundManager::record("Doctor_muzikike")->playing) << "the menu music stops";
  runFor(0.1);
  expectPose(*tiles[3], {194.21, 257.49, 0.67, 0.67, 0}, "the chosen tile, grown in 0.5 s");
  EXPECT_EQ(menu.papke->getChildAt(menu.papke->numChildren() - 1), tiles[3].get()) << "on top";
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
  EXPECT_NE(game().stImage(), nullptr);
  EXPECT_EQ(game().fade(), nullptr);
  runUntil([this] { return atMenu(); }, 5, "the menu");
  HomeScene& menu = *scene<HomeScene>();
  EXPECT_DOUBLE_EQ(menu.papke->x(), -3);
  EXPECT_EQ((std::array{menu.charBut->alpha(), menu.exitBut->alpha()}), (std::array{1.0, 0.0}))
      << "the characters button in the corner";
  EXPECT_TRUE(SoundManager::record("Doctor_muzikike")->playing) << "the menu music again";
  EXPECT_EQ(game().numChildren(), 1);
}

// The title as its table draws it, children in this order: each part's picture, place and size;
// the title drops from -130 to 52.97 over 2 s after 0.5 s; the appearance sound and the menu
// music in its group; the banner rises from under the bottom edge to 20 pixels above it in 0.5 s.
TEST_F(TitleAndMenuTest, TheTitleStandsAsItsTableDrawsIt) {
  startToTitle();
  FristScene& t = *scene<FristScene>();
  struct Part {
    Object* object;
    const char* texture;
    Pose pose;
  };
  const Part parts[] = {
      {t.back.get(), "background_first", {0, -30, 1.2, 1.2, 0}},
      {t.lagaminas.get(), "lagaminas", {55.31, 104.53, 0.5, 0.5, 0}},
      {t.title.get(), "title", {59.07, -130, 0.5, 0.5, 0}},
      {t.play.get(), nullptr, {207.63, 360.91, 1, 1, 0}},
      {t.forParentsBut.get(), nullptr, {t.forParentsBut->x(), t.forParentsBut->y(), 0.5, 0.5, 0}},
  };
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(t.getChildAt(i), parts[i].object) << "child " << i;
    expectPose(*parts[i].object, parts[i].pose, "part " + std::to_string(i));
    if (parts[i].texture) {
      EXPECT_TRUE(
          showsTexture(dynamic_cast<engine::display::Image&>(*parts[i].object), parts[i].texture));
    }
  }
  EXPECT_TRUE(showsTexture(*t.play->img, "playbut"));
  expectPose(*t.play->img, {0, 0, 0.5, 0.5, 0}, "Play's picture");
  EXPECT_EQ(t.play->img->pivotX(), 120);
  EXPECT_EQ(t.play->img->pivotY(), 120);

  ASSERT_NE(SoundManager::record("Doctor_atsiradimas"), nullptr) << "the appearance sound";
  EXPECT_EQ(SoundManager::record("Doctor_atsiradimas")->defVolume, 1);
  const auto* music = SoundManager::record("Doctor_muzikike");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->group, "muzic");
  EXPECT_TRUE(music->playing);

  (*services->bannerReady)();
  auto& banner = *services->banner;
  const auto& window = platform::display::Stage::instance();
  EXPECT_EQ(banner.x(), window.stageWidth() - banner.width() - 20);
  EXPECT_EQ(banner.y(), window.stageHeight() + banner.height());

  runFor(0.45);
  EXPECT_EQ(t.title->y(), -130) << "the drop waits 0.5 s";
  runFor(0.1);
  EXPECT_EQ(banner.y(), window.stageHeight() - banner.height() - 20);
  runFor(1.75);
  EXPECT_NE(t.title->y(), 52.97) << "still dropping 1.8 s into its 2 s";
  runFor(0.25);
  EXPECT_DOUBLE_EQ(t.title->y(), 52.97);

  // Play gives under the finger, from half size to 0.45 in 0.1 s and back, and is heard.
  const Point play = touchPoint(*t.play);
  down(play);
  runFor(0.12);
  EXPECT_EQ((std::array{t.play->img->scaleX(), t.play->img->scaleY()}), (std::array{0.45, 0.45}));
  up(play);
  runFor(0.12);
  EXPECT_EQ((std::array{t.play->img->scaleX(), t.play->img->scaleY()}), (std::array{0.5, 0.5}));
  ASSERT_NE(SoundManager::record("Play_paspaudimas"), nullptr);
  EXPECT_EQ(services->events.back(), "Play pressed");
}

// The menu as its table draws it: the decorations in order, then the three patients, each
// picture at 0.9 of half its size and 0.9 of 0.45 while pressed.
TEST_F(TitleAndMenuTest, TheMenuStandsAsItsTableDrawsIt) {
  HomeScene& menu = toMenu();
  struct Decoration {
    const char* texture;
    Pose pose;
  };
  const Decoration decorations[] = {
      {"background_first", {0, -30, 1.2, 1.2, 0}},
      {"steto", {282.18, 364.86, 0.5, 0.5, 0}},
      {"pipete", {77.88, -6.57, 0.5, 0.5, 0.94}},
      {"glass", {-3.16, 301.35, 0.5, 0.5, 0}},
  };
  for (int i = 0; i < 4; ++i) {
    auto* image = dynamic_cast<engine::display::Image*>(menu.getChildAt(i));
    ASSERT_NE(image, nullptr) << "child " << i;
    EXPECT_TRUE(showsTexture(*image, decorations[i].texture)) << "child " << i;
    expectPose(*image, decorations[i].pose, decorations[i].texture);
  }
  struct Patient {
    clinic::shell::MainButton* button;
    const char* texture;
    Pose pose;
  };
  const Patient patients[] = {
      {menu.mainButton.get(), "folder_boy", {195.63, 388.91, 1, 1, 0}},
      {menu.mainButton2.get(), "folder_girl", {112.65, 186.35, 1, 1, 0}},
      {menu.mainButton3.get(), "folder_afro", {280.94, 183.53, 1, 1, 0.1}},
  };
  for (const Patient& p : patients) {
    expectPose(*p.button, p.pose, p.texture);
    auto& img = *p.button->img;
    EXPECT_TRUE(showsTexture(img, p.texture));
    expectPose(img, {0, 0, 0.45, 0.45, 0}, std::string(p.texture) + "'s picture");
    expectCentred(img);
  }
  const Point girl = touchPoint(*menu.mainButton2);
  down(girl);
  runFor(0.15);
  EXPECT_DOUBLE_EQ(menu.mainButton2->img->scaleX(), 0.405);
  up(girl);
  runFor(0.15);
  EXPECT_DOUBLE_EQ(menu.mainButton2->img->scaleX(), 0.45);
}

// Each patient by its button: its id for the texture set and the settings, its analytics name and
// the press sound. The patients leave over 0.8 s after 0.3, 0.4 and 0.5 s, the home button fades
// out in 0.5 s, the characters button in after 0.5 s, and the folder slides in over 0.8 s after 1
// s.
TEST_F(TitleAndMenuTest, EachPatientIsChosenByItsButton) {
  HomeScene& menu = toMenu();
  struct Choice {
    clinic::shell::MainButton* button;
    const char* id;
    const char* event;
  };
  const Choice choices[] = {{menu.mainButton.get(), "boy", "Character pressed: MILO"},
                            {menu.mainButton2.get(), "girl", "Character pressed: AMBER"},
                            {menu.mainButton3.get(), "afro", "Character pressed: EVA"}};
  for (const Choice& c : choices) {
    SCOPED_TRACE(c.id);
    tap(*c.button);
    // The patients halfway out and leaving, the folder early and late in its slide.
    runFor(0.45);
    stripWithin(1.55, std::string("menu-to-folder-") + c.id, 4, 0.3);
    EXPECT_EQ(services->events.back(), c.event);
    EXPECT_EQ(Setup::character(), c.id);
    EXPECT_EQ(clinic::shell::AssetsOrganizer::character(), c.id);
    ASSERT_NE(SoundManager::record("Herojaus_ligos_paspaudimas"), nullptr);
    tap(*menu.charBut);  // back to the patients
    runFor(1.4);
  }
  tap(*menu.mainButton);
  expectSlides(menu, {195.63, 112, 280}, {-400, -400, -400}, -3, 1,  // back from the folder before
               {{0.45, [&] { EXPECT_EQ(menu.charBut->alpha(), 0) << "waits 0.5 s"; }},
                {0.55, [&] { EXPECT_EQ(menu.exitBut->alpha(), 0) << "gone in 0.5 s"; }},
                {1.05, [&] { EXPECT_EQ(menu.charBut->alpha(), 1) << "in 0.5 s later"; }}});
}

// The folder as its table draws it: the folder picture, the five tiles centred on their places,
// the invisible back area on top, and each patient's photo and name.
TEST_F(TitleAndMenuTest, TheFolderStandsAsItsTableDrawsIt) {
  HomeScene& menu = toFolder("girl");
  clinic::shell::Papke& folder = *menu.papke;
  EXPECT_EQ(folder.y(), 21);
  auto* picture = dynamic_cast<engine::display::Image*>(folder.getChildAt(0));
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(showsTexture(*picture, "papke"));
  expectPose(*picture, {-8, -22, 0.5, 0.5, 0}, "the folder");
  struct Tile {
    const char* texture;
    double x, y;
  };
  const Tile tiles[] = {{"scenne_pipette", 140.22, 201.53},
                        {"scenne_plaster", 260.13, 191.94},
                        {"scenne_rentgen", 104.37, 342.73},
                        {"scenne_thermo", 298.13, 329.06},
                        {"scenne_tooth", 200.77, 353.11}};
  ASSERT_EQ(folder.buts.size(), 5u);
  for (size_t i = 0; i < 5; ++i) {
    auto& tile = *folder.buts[i];
    EXPECT_TRUE(showsTexture(tile, tiles[i].texture)) << "tile " << i;
    expectPose(tile, {tiles[i].x, tiles[i].y, 0.5, 0.5, 0}, tiles[i].texture);
    expectCentred(tile);
  }
  expectPose(*folder.backb, {45.68, 52.62, 0.119, 0.85, 0}, "the back area");
  EXPECT_EQ(folder.backb->alpha(), 0);
  EXPECT_TRUE(folder.backb->touchable());

  struct Patient {
    clinic::shell::MainButton* button;
    const char *photo, *name;
  };
  const Patient patients[] = {{menu.mainButton2.get(), "girlFoto", "girlName"},
                              {menu.mainButton.get(), "boyFoto", "boyName"},
                              {menu.mainButton3.get(), "afroFoto", "afroName"}};
  for (const Patient& p : patients) {
    SCOPED_TRACE(p.photo);
    if (p.button != menu.mainButton2.get()) {
      tap(*menu.charBut);
      runFor(1.4);
      tap(*p.button);
      runFor(2);
    }
    EXPECT_TRUE(showsTexture(*folder.foto, p.photo));
    EXPECT_TRUE(showsTexture(*folder.namei, p.name));
    expectPose(*folder.foto, {48.6, 50.3, 0.5, 0.5, 0}, "the photo");
    expectPose(*folder.namei, {68, 35.06, 0.5, 0.5, 0}, "the name");
    const int n = folder.numChildren();
    EXPECT_EQ(folder.getChildAt(n - 3), folder.foto.get());
    EXPECT_EQ(folder.getChildAt(n - 2), folder.namei.get());
    EXPECT_EQ(folder.getChildAt(n - 1), folder.backb.get());
  }
}

// The picture behind a patient, at 54/65 of its size and centred, leans with the device: every
// 30 ms its x takes the motion manager's sideways offset.
TEST_F(TitleAndMenuTest, TheCaseBackgroundLeansWithTheDevice) {
  startToTitle();
  Setup::setup("girl");
  Game::newScene("child", runtime::make<runtime::Array>(std::initializer_list<runtime::Value>{0}));
  runUntil([this] { return scene<ChildScene>() && !game().switching(); }, 5, "the case");
  auto* background = testkit::findIn<clinic::shell::Background>(*scene<ChildScene>());
  ASSERT_NE(background, nullptr);
  auto& picture = *background->back;
  EXPECT_TRUE(showsTexture(picture, "background3"));
  expectPose(picture, {0, 0, 54.0 / 65, 54.0 / 65, 0}, "the background");
  expectCentred(picture);
  Game::gyroscope()->xx = 7.5;
  runFor(0.04);
  EXPECT_EQ(picture.x(), 7.5);
  EXPECT_EQ(picture.y(), 0);
}

}  // namespace
