/*
 * Drives the statistics overlay with fixed time steps and reads its text line by line, along with
 * its draw count, corner placement and pixels. A frame advances time and then renders, because the
 * rate depends on elapsed time and the draw count on rendering. The last test covers the bitmap
 * font registry and the switch to platform text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/RenderSupport.h"
#include "engine/core/StatsDisplay.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/text/TextField.h"
#include "testkit/EngineFixture.h"

namespace {

using engine::core::StatsDisplay;
using runtime::make;

class StatsDisplayTest : public testkit::EngineFixture {
 protected:
  void frame() {
    engine_->advanceTime(1.0 / 60);
    engine_->render();
  }
  std::string text() { return engine_->statsDisplay()->textField().text(); }
  // Drops n leading lines, then cuts at the next line break. When no break is left, find() gives
  // npos, npos + 1 wraps to 0 and the text stays as it is, so a number past the end returns the
  // last line.
  std::string line(int n) {
    std::string t = text();
    for (int i = 0; i < n; ++i) t = t.substr(t.find('\n') + 1);
    return t.substr(0, t.find('\n'));
  }
};

TEST_F(StatsDisplayTest, ShowsFramesAndTheDrawCountWithoutItsOwnDraws) {
  root().addChild(make<engine::display::Quad>(8, 8, 0xFF0000).get());
  engine_->setShowStats(true);
  EXPECT_TRUE(engine_->showStats());
  EXPECT_EQ(line(0), "FPS: 0.0");
  frame();
  // The scene's quad, the overlay's quad and its text: the overlay is batched on its own.
  EXPECT_EQ(engine_->support().drawCount(), 3);
  EXPECT_EQ(engine_->statsDisplay()->drawCount(), 3);
  // With the frame above this makes 30 steps of 1/60 s, half a second, and the text is still the
  // old one. The 31st frame refreshes it.
  for (int i = 0; i < 29; ++i) frame();
  EXPECT_EQ(line(0), "FPS: 0.0");
  frame();
  EXPECT_EQ(line(0), "FPS: 60.0");
  // The memory figure varies between runs, so just the prefix is compared.
  EXPECT_EQ(line(1).rfind("MEM: ", 0), 0u);
  // The stored count is 3; the text leaves out the overlay's own two draws and shows 3 - 2 = 1.
  EXPECT_EQ(line(2), "DRW: 1");
  // The text is drawn in white glyphs over the black quad.
  const auto p = drawStage();
  int white = 0;
  for (int y = 0; y < 25; ++y) {
    // Index 1 is the green channel, so pixels of the red scene quad would not be counted as white.
    for (int x = 0; x < 50; ++x) white += pixel(p, x, y)[1] > 200 ? 1 : 0;
  }
  EXPECT_GT(white, 40);
  engine_->setShowStats(false);
  EXPECT_FALSE(engine_->showStats());
  EXPECT_NE(engine_->statsDisplay(), nullptr);
}

TEST_F(StatsDisplayTest, PlacedAtACornerAndScaled) {
  engine_->showStatsAt("right", "bottom", 2);
  StatsDisplay& stats = *engine_->statsDisplay();
  EXPECT_EQ(stats.scaleX(), 2);
  // At scale 2 the 50 × 25 overlay takes 100 × 50, so these offsets put it flush with the right
  // and bottom edges.
  EXPECT_EQ(stats.x(), kSize - 100);
  EXPECT_EQ(stats.y(), kSize - 50);
}

TEST_F(StatsDisplayTest, MiniFontIsRegisteredOnceAndNamesAreCaseInsensitive) {
  auto first = make<engine::text::TextField>(40, 10, "Hi", "mini");
  auto font = engine::text::TextField::getBitmapFont("MINI");
  ASSERT_NE(font, nullptr);
  // A second field with the same font name must find the registered font and not replace it.
  auto second = make<engine::text::TextField>(40, 10, "Hi", "mini");
  EXPECT_EQ(engine::text::TextField::getBitmapFont("mini"), font);
  EXPECT_THROW(second->setHAlign("middle"), runtime::Exception);
  // Any other name is drawn by the platform text engine.
  second->setFontName("Verdana");
  second->redraw();
  EXPECT_NE(dynamic_cast<engine::display::Image*>(second->getChildAt(1)), nullptr);
}

}  // namespace
