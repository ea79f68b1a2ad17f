/*
 * Drives a button with touches from the engine's touch processor and checks its look, its cursor
 * and the "triggered" event. A press either shrinks the button's inner container or swaps the
 * texture; a release over or near the button triggers it, while a drag too far or disabling the
 * button drops the press. The remaining tests cover the label, which is made when text is first
 * set, the copied text bounds, and a texture change during a press. The fixture counts triggers on
 * the root, so the event has to bubble up from the button.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/TouchProcessor.h"
#include "engine/display/Button.h"
#include "engine/display/Stage.h"
#include "engine/events/TouchPhase.h"
#include "engine/text/TextField.h"
#include "platform/input/Mouse.h"
#include "runtime/core/Error.h"
#include "testkit/EngineFixture.h"
#include "testkit/ErrorOf.h"

namespace {

using engine::display::Button;
using engine::display::DisplayObjectContainer;
using engine::display::Image;
using engine::events::Event;
using engine::events::TouchPhase;
using engine::textures::Texture;
using platform::geom::Rectangle;
using runtime::fn;
using runtime::make;
using runtime::Ref;

// The tests tell textures apart by address, so one plain colour will do for all of them.
Ref<Texture> texture(int width, int height) {
  return Texture::fromColor(width, height, 0xff808080, false, 1);
}

// A 100 × 50 button at (100, 100) in a sprite on the engine's stage (made 400 × 400); touches go
// through the engine's touch processor in its frame step.
class ButtonTest : public testkit::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The stage is enlarged so that the button has free space on all sides for the drag distances.
    engine_->stage()->setStageWidth(400);
    engine_->stage()->setStageHeight(400);
    up_ = texture(100, 50);
    root().addEventListener(Event::TRIGGERED, fn([this](runtime::Value e) {
                              ++triggered_;
                              triggerTarget_ = e.as<Event>()->target();
                            }));
  }

  // The root holds the button as its child, so a test may ignore the returned reference.
  Ref<Button> makeButton(const Ref<Texture>& down = nullptr) {
    auto button = make<Button>(up_, "", down);
    button->setX(100);
    button->setY(100);
    root().addChild(button.get());
    return button;
  }
  // Touch 0 is the mouse, which is why pressing also affects the cursor. The frame step runs at
  // once, so the button has reacted when this returns.
  void touch(const char* phase, double x, double y) {
    engine_->touchProcessor()->enqueue(0, phase, x, y);
    engine_->advanceTime(0.02);
  }
  // Relies on the button's structure: its first child is an inner container, which holds the
  // background image first and the label, if shown, second. The cast is unchecked, so a change of
  // that order must be made here too.
  static DisplayObjectContainer& contents(Button& b) {
    return *static_cast<DisplayObjectContainer*>(b.getChildAt(0));
  }
  static Texture* shown(Button& b) {
    return static_cast<Image*>(contents(b).getChildAt(0))->texture();
  }

  Ref<Texture> up_;
  int triggered_ = 0;
  engine::events::EventDispatcher* triggerTarget_ = nullptr;
};

TEST_F(ButtonTest, WithoutDownTextureAPressShrinksAboutTheCentreAndAReleaseTriggers) {
  auto button = makeButton();
  touch(TouchPhase::BEGAN, 150, 125);
  EXPECT_DOUBLE_EQ(contents(*button).scaleX(), 0.9);
  // Shrinking to 0.9 about the centre moves the corner by half of what is lost: 100 × 0.1 / 2 = 5
  // across and 50 × 0.1 / 2 = 2.5 down.
  EXPECT_DOUBLE_EQ(contents(*button).x(), 5);
  EXPECT_DOUBLE_EQ(contents(*button).y(), 2.5);
  EXPECT_EQ(platform::input::Mouse::cursor(), "button");
  EXPECT_EQ(triggered_, 0);
  touch(TouchPhase::ENDED, 150, 125);
  EXPECT_EQ(contents(*button).scaleX(), 1);
  EXPECT_EQ(contents(*button).x(), 0);
  EXPECT_EQ(triggered_, 1);
  EXPECT_EQ(triggerTarget_, button.get());
  EXPECT_EQ(button->scaleX(), 1);  // the caller's own placement is untouched
}

TEST_F(ButtonTest, WithDownTextureAPressSwitchesTheTextureOnly) {
  auto down = texture(100, 50);
  auto button = makeButton(down);
  touch(TouchPhase::BEGAN, 110, 110);
  EXPECT_EQ(shown(*button), down.get());
  // With a texture for the pressed state the shrinking is left out, so the two effects never add
  // up.
  EXPECT_EQ(contents(*button).scaleX(), 1);
  EXPECT_EQ(contents(*button).x(), 0);
  touch(TouchPhase::ENDED, 110, 110);
  EXPECT_EQ(shown(*button), up_.get());
}

struct DragCase {
  double x, y;    // where the touch is dragged to
  bool triggers;  // when it comes back and ends over the button (or ends there)
  bool comesBack;
};

class ButtonDragTest : public ButtonTest, public ::testing::WithParamInterface<DragCase> {};

// Passing the limit drops the press for good: coming back over the button does not take it up
// again, and the release there triggers nothing.
TEST_P(ButtonDragTest, DraggingBeyondTheLimitReleasesWithoutTrigger) {
  const DragCase& c = GetParam();
  makeButton();
  touch(TouchPhase::BEGAN, 150, 125);
  touch(TouchPhase::MOVED, c.x, c.y);
  if (c.comesBack) touch(TouchPhase::MOVED, 150, 125);
  touch(TouchPhase::ENDED, c.comesBack ? 150 : c.x, c.comesBack ? 125 : c.y);
  EXPECT_EQ(triggered_, c.triggers ? 1 : 0);
}

// The limit lies 50 units around the pressed bounds, at 55..245 × 52.5..197.5. So (244, 197) is
// just inside and triggers, while 246 is just outside. The shrunken bounds count: measured from
// the full button, 246 would still be inside.
INSTANTIATE_TEST_SUITE_P(
    Distances, ButtonDragTest,
    ::testing::Values(DragCase{260, 125, false, true},  // 60 right, back
                      DragCase{150, 190, true, false},  // 40 below, ends
                      DragCase{40, 125, false, false},  // 60 left
                      DragCase{150, 49, false, false},  // 51 above
                      // the pressed button's bounds are 105..195 × 102.5..147.5
                      DragCase{244, 197, true, false}, DragCase{246, 125, false, false}));

TEST_F(ButtonTest, DisablingDuringAPressDropsItAndFades) {
  auto button = makeButton();
  touch(TouchPhase::BEGAN, 150, 125);
  // Disabling undoes the pressed look at once, without waiting for the release, and the release
  // that follows must not trigger.
  button->setEnabled(false);
  EXPECT_EQ(contents(*button).scaleX(), 1);
  EXPECT_EQ(contents(*button).alpha(), 0.5);
  touch(TouchPhase::ENDED, 150, 125);
  EXPECT_EQ(triggered_, 0);
  touch(TouchPhase::BEGAN, 150, 125);
  EXPECT_EQ(contents(*button).scaleX(), 1);
  EXPECT_EQ(platform::input::Mouse::cursor(), "auto");
  touch(TouchPhase::ENDED, 150, 125);
  // The button is already disabled, so this call must not fade it again. Enabling it once brings
  // the alpha back to 1.
  button->setEnabled(false);
  button->setEnabled(true);
  EXPECT_EQ(contents(*button).alpha(), 1);
}

TEST_F(ButtonTest, LabelIsCreatedOnDemandAndKeptWhenHidden) {
  auto button = makeButton();
  EXPECT_EQ(contents(*button).numChildren(), 1);
  EXPECT_EQ(button->fontSize(), 12);
  EXPECT_EQ(button->fontName(), "Verdana");
  // There is no label yet, so the button stores the size itself and hands it to the label when
  // text is set.
  button->setFontSize(20);
  EXPECT_EQ(button->fontSize(), 20);
  EXPECT_EQ(contents(*button).numChildren(), 1);
  button->setText("Go");
  ASSERT_EQ(contents(*button).numChildren(), 2);
  auto* label = static_cast<engine::text::TextField*>(contents(*button).getChildAt(1));
  EXPECT_FALSE(label->touchable());
  EXPECT_EQ(label->hAlign(), "center");
  EXPECT_EQ(label->vAlign(), "center");
  EXPECT_EQ(label->fontSize(), 20);
  EXPECT_EQ(button->text(), "Go");
  button->setText("");
  EXPECT_EQ(contents(*button).numChildren(), 1);
  // The button still holds the hidden label, which keeps this plain pointer valid. Setting text
  // again must bring back the same object with its settings.
  EXPECT_EQ(label->parent(), nullptr);
  button->setText("Go");
  EXPECT_EQ(contents(*button).getChildAt(1), label);
}

TEST_F(ButtonTest, TextBoundsAreCopies) {
  auto button = make<Button>(up_, "Go");
  Ref<Rectangle> bounds = button->textBounds();
  // By default the text area is as wide as the up texture.
  EXPECT_EQ(bounds->width, 100);
  // Changes the copy alone. The label moves when setTextBounds() is called.
  bounds->x = 30;
  EXPECT_EQ(button->textBounds()->x, 0);
  button->setTextBounds(make<Rectangle>(10, 5, 60, 20));
  auto* label = contents(*button).getChildAt(1);
  EXPECT_EQ(label->x(), 10);
  EXPECT_EQ(label->y(), 5);
}

TEST_F(ButtonTest, NewUpTextureWhilePressedShowsAfterTheRelease) {
  auto button = makeButton();
  touch(TouchPhase::BEGAN, 150, 125);
  auto other = texture(100, 50);
  button->setUpState(other);
  // The new texture is stored but not shown during the press, so the pressed look does not change
  // under the finger.
  EXPECT_EQ(shown(*button), up_.get());
  touch(TouchPhase::ENDED, 150, 125);
  EXPECT_EQ(shown(*button), other.get());
}

// Runs without the fixture and so without an engine: the null check has to come before anything
// that needs one.
TEST(ButtonErrorTest, NullUpTextureIsRefused) {
  EXPECT_EQ(testkit::messageOf([] { make<Button>(nullptr); }), "Texture cannot be null");
}

}  // namespace
