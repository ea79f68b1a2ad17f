#include "clinic/shell/Framing.h"

#include <fstream>
#include <iterator>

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
  EXPECT_EQ(pixel(shot, 4, 240), 0xFF2A2A2Eu) << "a bar on the left";
  EXPECT_EQ(pixel(shot, 635, 240), 0xFF2A2A2Eu) << "a bar on the right";
  EXPECT_NE(pixel(shot, 320, 240), 0xFF2A2A2Eu) << "the title between them";
  // Title → girl → cold case, all by touches on the framed picture.
  Scene& cold = enterByFolder("girl", 3);
  EXPECT_EQ(cold.stageData->id, "cold");
  openSuitcase();
  screenshot("framing-landscape-cold");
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
