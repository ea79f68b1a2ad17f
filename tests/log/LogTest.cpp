/*
 * Exercises the static Log facade, the LogPanel it places on a stage, and the Title caption box.
 * Log keeps one panel and one visibility flag for the whole process, so the before-init test has
 * to run ahead of every call to Log::init, and later tests that use the facade call init with a
 * stage of their own. Text goes from Log::print to the current panel's textas field, where the
 * tests read back its content, line count and height.
 */
#include "log/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "log/Title.h"
#include "runtime/core/Error.h"
#include "testkit/ErrorOf.h"

namespace logs {
namespace {

using testkit::messageOf;

using runtime::make;

runtime::Ref<platform::display::Stage> newStage() {
  return make<platform::display::Stage>(make<platform::app::NativeStage>(640, 960));
}

// Runs first: the log has not been initialised in this process yet.
TEST(LogBeforeInit, PrintFailsAndVisibilityStoresFirst) {
  EXPECT_EQ(messageOf([] { Log::print("x"); }), "Error: Log not initialized. Add Log.init(stage);");
  EXPECT_TRUE(Log::visible());
  // The flag is stored before the call throws, so visible() reads false straight after a failed
  // call.
  EXPECT_THROW(Log::setVisible(false), runtime::Exception);
  EXPECT_FALSE(Log::visible());
  EXPECT_THROW(Log::setParams(runtime::null), runtime::Exception);
  // Fails again, but leaves the flag as the other tests expect.
  EXPECT_THROW(Log::setVisible(true), runtime::Exception);
}

TEST(Log, DirectConstructionIsRefused) {
  EXPECT_EQ(messageOf([] { make<Log>(); }), "Error: Instantiation failed");
}

TEST(Log, InitPlacesANewVisiblePanelOnTop) {
  auto stage = newStage();
  Log::init(*stage, make<platform::geom::Rectangle>(40, 0, 600, 500), 10);
  LogPanel* panel = Log::panel();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(stage->getChildAt(stage->numChildren() - 1).get(), panel);
  EXPECT_EQ(panel->x(), 40);
  EXPECT_EQ(panel->width(), 600);
  EXPECT_EQ(panel->height(), 500);
  EXPECT_EQ(panel->textas->width(), 600);
  EXPECT_TRUE(panel->visible());
  // A second init adds another panel and leaves the first on the stage, hence two children.
  // Without a rectangle the new panel is 200 high.
  Log::init(*stage);
  EXPECT_NE(Log::panel(), panel);
  EXPECT_EQ(Log::panel()->height(), 200);
  EXPECT_EQ(stage->numChildren(), 2);
}

TEST(Log, EveryValueIsFollowedByABlank) {
  auto stage = newStage();
  Log::init(*stage);
  Log::print("a", 5);
  Log::print();
  Log::print(runtime::null, runtime::Value(), 0.5, true);
  // One blank follows each value and one newline ends each call, so a call without values gives a
  // bare newline.
  EXPECT_EQ(Log::panel()->textas->text(), "a 5 \n\nnull undefined 0.5 true \n");
  Log::setVisible(false);
  EXPECT_FALSE(Log::visible());
  EXPECT_FALSE(Log::panel()->visible());
  // The flag held a value before any panel existed and outlives this one, so it is put back for
  // the tests that follow.
  Log::setVisible(true);
}

TEST(LogPanel, KeepsTheNewestLinesThatFit) {
  auto stage = newStage();
  Log::init(*stage, make<platform::geom::Rectangle>(40, 0, 600, 500), 10);
  LogPanel& panel = *Log::panel();
  for (int i = 0; i < 200; ++i) Log::print("line", i);
  EXPECT_LE(panel.textas->textHeight(), 500);
  const std::string& text = panel.textas->text();
  EXPECT_EQ(text.substr(text.size() - 10), "line 199 \n");
  EXPECT_EQ(text.find("line 0 "), std::string::npos);
  // Copied because text is a reference, and the next print may change the string behind it.
  std::string before = text;
  Log::print("line", 200);
  std::string after = panel.textas->text();
  EXPECT_EQ(after.substr(after.size() - 10), "line 200 \n");
  // Only the oldest lines leave.
  std::string all = before + "line 200 \n";
  EXPECT_EQ(all.substr(all.size() - after.size()), after);
  EXPECT_LE(panel.textas->textHeight(), 500);
}

TEST(LogPanel, AHiddenPanelLaysOutOnlyWhenShownAndThenShowsWhatAShownOneWould) {
  auto stage = newStage();
  Log::init(*stage, make<platform::geom::Rectangle>(40, 0, 600, 500), 10);
  // The stage still holds this first panel after the second init, so the reference stays valid and
  // the panel can serve as the yardstick.
  LogPanel& shown = *Log::panel();
  Log::init(*stage, make<platform::geom::Rectangle>(40, 0, 600, 500), 10);
  Log::setVisible(false);
  for (int i = 0; i < 300; ++i) {
    // The panel's own print takes finished text, so the blank and newline that Log::print would
    // add are written out here.
    shown.print("line " + std::to_string(i) + " \n");
    Log::print("line", i);
  }
  EXPECT_EQ(Log::panel()->textas->text(), "") << "nothing laid out while hidden";
  Log::setVisible(true);
  EXPECT_EQ(Log::panel()->textas->text(), shown.textas->text());
  EXPECT_LE(Log::panel()->textas->textHeight(), 500);
  Log::print("after");
  EXPECT_EQ(Log::panel()->textas->text().substr(Log::panel()->textas->text().size() - 7),
            "after \n");
}

TEST(LogPanel, ALineTallerThanThePanelEmptiesIt) {
  auto stage = newStage();
  // The panel is 5 pixels high at font size 10, so not even the newest line fits and trimming
  // leaves nothing.
  Log::init(*stage, make<platform::geom::Rectangle>(0, 0, 600, 5), 10);
  Log::print("too tall");
  EXPECT_EQ(Log::panel()->textas->text(), "");
}

TEST(LogPanel, WithoutAHeightNothingIsTrimmed) {
  auto panel = make<LogPanel>();
  EXPECT_TRUE(std::isnan(panel->height()));
  for (int i = 0; i < 100; ++i) panel->print("x\n");
  // Each print ends in a newline: 100 lines, plus the empty one after the last newline.
  EXPECT_EQ(panel->textas->numLines(), 101);
}

TEST(LogPanel, FontSizeReachesTheTextAtTheNextPrint) {
  auto panel = make<LogPanel>();
  panel->print("old\n");
  // The new size is only remembered here; the text field keeps its old format until something is
  // printed.
  panel->setFontSize(20);
  EXPECT_NE(panel->textas->getTextFormat()->size().toNumber(), 20);
  panel->print("new\n");
  EXPECT_EQ(panel->textas->getTextFormat()->size().toNumber(), 20);
}

TEST(Title, BackgroundIsOnePixelWiderThanTheText) {
  auto title = make<Title>();
  title->setTitle("");
  EXPECT_DOUBLE_EQ(title->back->width(), title->txt->width() + 1);
  title->setTitle("a longer caption");
  EXPECT_DOUBLE_EQ(title->back->width(), title->txt->width() + 1);
  EXPECT_GT(title->txt->width(), 20);
}

}  // namespace
}  // namespace logs
