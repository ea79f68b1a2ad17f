#include "clinic/shell/Framing.h"

#include <SDL.h>

#include <fstream>
#include <iterator>

#include "clinic/shell/FristScene.h"
#include "clinic/shell/HomeScene.h"
#include "clinic/shell/Papke.h"
#include "clinic/shell/Setup.h"
#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "platform/display/ImageCodec.h"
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

}  // namespace
