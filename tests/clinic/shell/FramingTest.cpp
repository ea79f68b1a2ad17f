#include "clinic/shell/Framing.h"

#include <SDL.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "clinic/shell/FristScene.h"
#include "clinic/shell/HomeScene.h"
#include "clinic/shell/Papke.h"
#include "clinic/shell/Setup.h"
#include "components/KidLock.h"
#include "components/WebPage.h"
#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "platform/display/ImageCodec.h"
#include "platform/display/Stage.h"
#include "platform/ext/AlertPanel.h"
#include "platform/ext/Desktop.h"
#include "testkit/ReferencePicture.h"
#include "testkit/TestHttpServer.h"
#include "testkit/VisitKit.h"

namespace {

using clinic::shell::Framing;

TEST(Framing, TheViewPortKeepsAShapeFromTwoByThreeToThreeByFour) {
  struct Case {
    int width, height;
    double x, y, w, h;
  };
  for (const Case& c : {
           Case{320, 480, 0, 0, 320, 480},     // 2:3
           Case{720, 960, 0, 0, 720, 960},     // 3:4
           Case{700, 960, 0, 0, 700, 960},     // between
           Case{1024, 768, 224, 0, 576, 768},  // landscape: 3:4 between side bars
           Case{300, 900, 0, 225, 300, 450},   // very tall: 2:3 between bars above and below
           Case{1, 1, 0, 0, 1, 1},
       }) {
    auto v = Framing::viewPort(c.width, c.height);
    EXPECT_EQ((std::array{v->x, v->y, v->width, v->height}), (std::array{c.x, c.y, c.w, c.h}))
        << c.width << "x" << c.height;
  }
}

class FramingPlay : public testkit::VisitTest {
 protected:
  static constexpr uint32_t kBar = 0xFF2A2A2Eu;

  // The desktop drags the window to `width` × `height`.
  void resizeWindow(int width, int height) {
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), width, height);
    runFor(2.0 / 60);
  }
  static std::array<double, 4> viewPort() {
    const auto& v = *engine::core::Engine::current()->viewPort();
    return {v.x, v.y, v.width, v.height};
  }
  static std::pair<int, int> stageSize() {
    const auto& stage = *engine::core::Engine::current()->stage();
    return {stage.stageWidth(), stage.stageHeight()};
  }
  // `object`'s stage bounds: x, y, right, bottom.
  static std::array<double, 4> edges(Object& object) {
    auto b = object.getBounds(engine::core::Engine::current()->stage());
    return {b->x, b->y, b->x + b->width, b->y + b->height};
  }

  uint32_t pixel(const std::filesystem::path& shot, int x, int y) {
    std::ifstream file(shot, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    auto image = platform::display::ImageCodec::decode(bytes);
    return image ? image->getPixel32(x, y) : 0;
  }
};

TEST_F(FramingPlay, ALandscapeWindowShowsThePictureBetweenBarsAndTouchesFindTheirTargets) {
  screenWidth = 640;
  screenHeight = 480;
  startToTitle();
  runFor(3);
  auto shot = screenshot("framing-landscape-title");
  EXPECT_EQ(pixel(shot, 4, 240), kBar) << "a bar on the left";
  EXPECT_EQ(pixel(shot, 635, 240), kBar) << "a bar on the right";
  EXPECT_NE(pixel(shot, 320, 240), kBar) << "the title between them";
  // Title → girl → cold case, all by touches on the framed picture.
  Scene& cold = enterByFolder("girl", 3);
  EXPECT_EQ(cold.stageData->id, "cold");
  openSuitcase();
  screenshot("framing-landscape-cold");
}

// A window resized on the desktop is framed as at start: from 2:3 to 3:4 the view port fills it,
// outside it keeps the nearest shape between bars; the stage takes the shape, the corner
// buttons keep to the screen's corner and a finger on the window finds what is drawn there.
// (SDL's offscreen window keeps its first buffer: the pictures are checked under X, in the
// desktop window tests.)
TEST_F(FramingPlay, AResizedWindowIsFramedAsAtStart) {
  startToTitle();
  runFor(3);
  resizeWindow(400, 600);  // 2:3
  EXPECT_EQ(viewPort(), (std::array<double, 4>{0, 0, 400, 600}));
  EXPECT_EQ(stageSize(), (std::pair{320, 480}));
  auto& title = *scene<clinic::shell::FristScene>();
  const auto corner = edges(*title.forParentsBut);
  EXPECT_NEAR(corner[2], 320 - 10, 0.5) << "10 points inside the right edge";
  EXPECT_NEAR(corner[1], 10, 0.5) << "10 points below the top";
  // Play, by its place on the window: 400 / 320 window pixels a stage point.
  const auto play = edges(*title.play);
  tapWindow((play[0] + play[2]) / 2 * 1.25, (play[1] + play[3]) / 2 * 1.25);
  runUntil([this] { return scene<clinic::shell::HomeScene>() && !game().switching(); }, 3,
           "the menu");

  resizeWindow(640, 480);  // landscape: 3:4 between bars at the sides
  EXPECT_EQ(viewPort(), (std::array<double, 4>{140, 0, 360, 480}));
  EXPECT_EQ(stageSize(), (std::pair{360, 480}));
  ASSERT_NE(scene<clinic::shell::HomeScene>(), nullptr);
  auto& menu = *scene<clinic::shell::HomeScene>();
  EXPECT_NEAR(edges(*menu.exitBut)[2], 360 - 5, 0.5) << "5 points inside the right edge";
  // The girl, by her place on the window: 140 pixels of bar, then one pixel a stage point.
  const auto girl = edges(*menu.mainButton2);
  tapWindow(140 + (girl[0] + girl[2]) / 2, (girl[1] + girl[3]) / 2);
  runFor(2);
  EXPECT_EQ(clinic::shell::Setup::currentScene(), "scene") << "the girl's folder";

  tap(*menu.papke->buts[3]);
  runUntil([this] { return scene<Scene>() && !game().switching(); }, 10, "the cold case");
  resizeWindow(400, 600);  // back to 2:3
  const auto exit = edges(*patientScene().exitBut);
  EXPECT_NEAR(exit[2], 320 - 5, 0.5) << "the exit 5 points inside the new right edge";
  EXPECT_NEAR(exit[1], 5, 0.5) << "5 points below the top";
}

// Pictures of the moments the layout spreads widest: the suitcase at the right edge, the
// finale's hands at the sides, the bee at the top left.
TEST_F(FramingPlay, AtThreeByFourTheStageShowsTheWidthTheLayoutIsMadeFor) {
  screenWidth = 360;
  screenHeight = 480;
  Scene& cold = enterByHook("girl", 3);
  EXPECT_EQ(engine::core::Engine::current()->stage()->stageWidth(), 360);
  openSuitcase();
  screenshot("framing-3x4-cold-suitcase");
  cold.showFinal();
  wait(2.5);
  EXPECT_EQ(popups(cold), 1);
  screenshot("framing-3x4-finale");
  runUntil([this] { return !scene<Scene>() && !game().switching(); }, 10, "the menu");
  enterByHook("afro", 5);
  wait(1);
  screenshot("framing-3x4-honey");
}

// The grown-ups' panels lie over the whole window, above the framed picture. One that is open when
// the window changes shape follows it at once, as the scenes do: its card whole inside the
// picture, its dimming over the whole window, its buttons where they are drawn.
class OpenPanels : public FramingPlay {
 protected:
  using Box = std::array<double, 4>;  // x, y, right, bottom
  using NativeObject = platform::display::DisplayObject;

  void SetUp() override {
    FramingPlay::SetUp();
    clinic::shell::Services::install(nullptr);  // the real gate, page and alert
    services = nullptr;
    components::WebPage::probeUrl() = server.url("/hello");
    platform::ext::Desktop::setOpener([this](const std::string&) { return pagesOpen; });
    screenWidth = 400;
    screenHeight = 600;
  }
  void TearDown() override {
    platform::ext::Desktop::setOpener(nullptr);
    FramingPlay::TearDown();
  }

  static Box onWindow(const NativeObject& object) {
    auto b = object.getBounds(&platform::display::Stage::instance());
    return {b->x, b->y, b->x + b->width, b->y + b->height};
  }
  static Box picture() {
    auto v = viewPort();
    return {v[0], v[1], v[0] + v[2], v[1] + v[3]};
  }
  static Box window(int width, int height) { return {0, 0, double(width), double(height)}; }
  static void expectWithin(const NativeObject& part, const Box& area, const std::string& what) {
    const Box b = onWindow(part);
    EXPECT_TRUE(b[0] >= area[0] - 0.5 && b[1] >= area[1] - 0.5 && b[2] <= area[2] + 0.5 &&
                b[3] <= area[3] + 0.5)
        << what << " at " << ::testing::PrintToString(b) << " outside "
        << ::testing::PrintToString(area);
  }
  static void expectCovers(const NativeObject& dimming, const Box& area, const std::string& what) {
    const Box b = onWindow(dimming);
    EXPECT_TRUE(b[0] <= area[0] + 0.5 && b[1] <= area[1] + 0.5 && b[2] >= area[2] - 0.5 &&
                b[3] >= area[3] - 0.5)
        << what << " dims only " << ::testing::PrintToString(b);
  }
  void tapOnWindow(const NativeObject& object) {
    const Box b = onWindow(object);
    tapWindow((b[0] + b[2]) / 2, (b[1] + b[3]) / 2);
  }
  // The window's native layer: the panels, without the game under them.
  void panelShot(const std::string& name) {
    auto& screen = platform::display::Stage::instance();
    screen.renderIfChanged();
    const auto shot = testkit::ReferencePicture::shotFile(name);
    platform::display::ImageCodec::writePng(screen.overlay(), shot.string());
    testkit::ReferencePicture::check(shot, name);
  }

  // Resizes the window to each shape in turn, checks the panel there and takes its picture.
  void atEachShape(const std::string& shot, const std::function<void(int, int)>& check) {
    for (auto [width, height] : {std::pair{600, 400}, std::pair{300, 700}}) {
      const std::string size = std::to_string(width) + "x" + std::to_string(height);
      SCOPED_TRACE(size);
      resizeWindow(width, height);
      check(width, height);
      panelShot(shot + size);
    }
  }

  components::KidLock& openGate() {
    tap(*scene<clinic::shell::FristScene>()->forParentsBut);
    runFor(0.1);
    auto* gate = dynamic_cast<components::KidLock*>(clinic::shell::FristScene::_kidlock().get());
    if (!gate || !gate->parent()) throw std::runtime_error("no gate on the window");
    return *gate;
  }
  components::WebPage& openPage() {
    components::KidLock& gate = openGate();
    for (auto& button : gate.buttons) {
      auto number =
          runtime::dynamicRef<platform::display::TextField>(button->getChildByName("numberT"));
      if (runtime::Value(number->text()).toNumber() == gate.question->correct) {
        tapOnWindow(*button);
        break;
      }
    }
    runFor(0.1);
    auto* page =
        dynamic_cast<components::WebPage*>(clinic::shell::FristScene::_forParentsScene().get());
    if (!page || !page->parent()) throw std::runtime_error("no page on the window");
    return *page;
  }

  testkit::TestHttpServer server;
  bool pagesOpen = true;
};

TEST_F(OpenPanels, TheGateFollowsTheWindow) {
  startToTitle();
  runFor(3);
  components::KidLock& gate = openGate();
  atEachShape("framing-gate-", [&](int width, int height) {
    expectCovers(*gate.bad, window(width, height), "the backdrop");
    for (int i = 0; i < gate.numChildren(); ++i) {
      if (gate.getChildAt(i) != gate.bad)
        expectWithin(*gate.getChildAt(i), picture(), "part " + std::to_string(i) + " of the card");
    }
  });
  tapOnWindow(*gate.closebut);
  runFor(0.1);
  EXPECT_EQ(gate.parent(), nullptr) << "the close button shuts the gate where it is drawn";
  EXPECT_TRUE(engine::core::Engine::current()->isStarted());
}

TEST_F(OpenPanels, TheGrownUpsPageFollowsTheWindow) {
  startToTitle();
  runFor(3);
  components::WebPage& page = openPage();
  atEachShape("framing-page-", [&](int width, int height) {
    expectCovers(*page.back, window(width, height), "the page's background");
    expectCovers(*page._header->back, {0, 0, double(width), 1}, "the header");
    expectWithin(*page._header, window(width, height), "the header");
    expectWithin(*page._header->closeBut, window(width, height), "the close button");
    const auto& title = *page._header->titleText;
    EXPECT_LE(title.textWidth(), title.width() - 4) << "the title whole, not cut";
    const auto& port = *page._webview->viewPort();
    const double headerHeight = onWindow(*page._header->back)[3];
    EXPECT_NEAR(port.y, headerHeight - 2, 0.5) << "the web view under the header";
    EXPECT_EQ((std::array{port.x, port.width}), (std::array{0.0, double(width)}));
    EXPECT_NEAR(port.height, height - headerHeight, 0.5);
  });
  tapOnWindow(*page._header->closeBut);
  runFor(0.2);
  EXPECT_EQ(page.parent(), nullptr) << "the close button shuts the page where it is drawn";
  EXPECT_TRUE(engine::core::Engine::current()->isStarted());
}

TEST_F(OpenPanels, TheMessageBoxFollowsTheWindow) {
  pagesOpen = false;  // the page cannot be opened: the offline alert, drawn headless
  startToTitle();
  runFor(3);
  components::WebPage& page = openPage();
  runtime::Ref<platform::ext::AlertPanel> alert;
  auto& screen = platform::display::Stage::instance();
  runUntil(
      [&] {
        for (int i = 0; i < screen.numChildren() && !alert; ++i)
          alert = runtime::dynamicRef<platform::ext::AlertPanel>(screen.getChildAt(i));
        return alert != nullptr;
      },
      5, "the alert");
  atEachShape("framing-alert-", [&](int width, int height) {
    expectCovers(*alert, window(width, height), "the alert");
    for (int i = 0; i < alert->numChildren(); ++i)
      expectWithin(*alert->getChildAt(i), picture(), "the alert's box");
    for (const auto& button : alert->buttons()) expectWithin(*button, picture(), "a button");
  });
  tapOnWindow(*alert->buttons()[0]);  // "OK"
  runFor(0.2);
  EXPECT_EQ(alert->parent(), nullptr);
  EXPECT_EQ(page.parent(), nullptr) << "OK closes the page, tapped where it is drawn";
}

}  // namespace
