/*
 * Runs a push button built from nested display objects: an inner sprite holds the background image
 * and, once there is text, a label. Touch events drive a two-state machine kept in isDown_, where
 * press and resetContents are the two transitions and set texture, scale and offset together. The
 * label's properties go through createTextField, so formatting can be set before there is any
 * text. The label joins the sprite only when setText gets a non-empty string.
 */
#include "engine/display/Button.h"

#include "engine/display/Stage.h"
#include "engine/events/TouchPhase.h"
#include "engine/utils/HAlign.h"
#include "engine/utils/VAlign.h"
#include "platform/input/Mouse.h"
#include "runtime/core/Error.h"

namespace engine::display {

using events::TouchPhase;
using runtime::Ref;

RUNTIME_DEFINE_CLASS(
    Button, "engine.display::Button",
    c.base<DisplayObjectContainer>()
        .factory<Ref<textures::Texture>, std::string, Ref<textures::Texture>>()
        .accessor("scaleWhenDown", &Button::scaleWhenDown, &Button::setScaleWhenDown)
        .accessor("alphaWhenDisabled", &Button::alphaWhenDisabled, &Button::setAlphaWhenDisabled)
        .accessor("enabled", &Button::enabled, &Button::setEnabled)
        .accessor("text", &Button::text, &Button::setText)
        .accessor("fontName", &Button::fontName, &Button::setFontName)
        .accessor("fontSize", &Button::fontSize, &Button::setFontSize)
        .accessor("fontColor", &Button::fontColor, &Button::setFontColor)
        .accessor("fontBold", &Button::fontBold, &Button::setFontBold)
        .accessor("textVAlign", &Button::textVAlign, &Button::setTextVAlign)
        .accessor("textHAlign", &Button::textHAlign, &Button::setTextHAlign)
        .accessor("textBounds", &Button::textBounds, &Button::setTextBounds)
        .accessor("upState", &Button::upState, &Button::setUpState)
        .accessor("downState", &Button::downState, &Button::setDownState)
        .accessor("useHandCursor", &Button::useHandCursor, &Button::setUseHandCursor))

namespace {

// Called from the first member initializer, so a null texture raises before the later initializers
// read its size.
const Ref<textures::Texture>& requireTexture(const Ref<textures::Texture>& texture) {
  if (!texture) runtime::raise<runtime::ArgumentError>("Texture cannot be null");
  return texture;
}

// Reported by the getters while there is no label. createTextField does not pass them on, so they
// have to match what a new TextField starts with.
constexpr const char* kDefaultFont = "Verdana";
constexpr double kDefaultFontSize = 12;

}  // namespace

// Without a down texture the up texture serves both states and a press shrinks the button to 0.9;
// with one the scale stays 1. The text bounds start as the full area of the up texture.
Button::Button(const Ref<Texture>& upState, const std::string& text, const Ref<Texture>& downState)
    : upState_(requireTexture(upState)),
      downState_(downState ? downState : upState),
      contents_(runtime::make<Sprite>()),
      background_(runtime::make<Image>(upState)),
      textBounds_(runtime::make<Rectangle>(0, 0, upState->width(), upState->height())),
      scaleWhenDown_(downState ? 1.0 : 0.9) {
  contents_->addChild(background_.get());
  addChild(contents_.get());
  // Held weakly: the button's own listener list must not keep the button alive.
  addEventListener(events::TouchEvent::TOUCH,
                   runtime::method(this, &Button::onTouch)->weakBinding());
  setText(text);
}

void Button::resetContents() {
  isDown_ = false;
  background_->setTexture(upState_);
  contents_->setX(0);
  contents_->setY(0);
  contents_->setScaleX(1.0);
  contents_->setScaleY(1.0);
}

// Shrinks about the centre of the unscaled button.
void Button::press() {
  background_->setTexture(downState_);
  contents_->setScaleX(scaleWhenDown_);
  contents_->setScaleY(scaleWhenDown_);
  // Half of the lost size goes to each side: at scale 0.9 a 200 wide background moves by 10 and
  // covers 10 to 190. The width is measured inside contents_, so the scale set just above does not
  // enter into it.
  contents_->setX((1.0 - scaleWhenDown_) / 2.0 * background_->width());
  contents_->setY((1.0 - scaleWhenDown_) / 2.0 * background_->height());
  isDown_ = true;
}

text::TextField& Button::createTextField() {
  if (!textField_) {
    textField_ = runtime::make<text::TextField>(runtime::Value(textBounds_->width).toInt32(),
                                                runtime::Value(textBounds_->height).toInt32(), "");
    textField_->setVAlign(utils::VAlign::CENTER);
    textField_->setHAlign(utils::HAlign::CENTER);
    textField_->setTouchable(false);
    textField_->setAutoScale(true);
    textField_->setBatchable(true);
  }
  // Done on each call, not only on creation; this is how setTextBounds moves a label that already
  // exists.
  textField_->setWidth(textBounds_->width);
  textField_->setHeight(textBounds_->height);
  textField_->setX(textBounds_->x);
  textField_->setY(textBounds_->y);
  return *textField_;
}

void Button::onTouch(events::TouchEvent* event) {
  const bool overButton = useHandCursor_ && enabled_ && event->interactsWith(this);
  // Set before the early return below, so that a disabled button, or a touch that is not over it,
  // puts the cursor back to "auto".
  platform::input::Mouse::setCursor(overButton ? "button" : "auto");
  events::Touch* touch = event->getTouch(this);
  if (!enabled_ || !touch) return;
  const std::string& phase = touch->phase();
  // isDown_ guards each step. After a drag beyond the limit has reset the button, further MOVED
  // and ENDED phases do nothing, and only a new BEGAN presses it again.
  if (phase == TouchPhase::BEGAN && !isDown_) {
    press();
  } else if (phase == TouchPhase::MOVED && isDown_) {
    if (isBeyondDragLimit(*touch)) resetContents();
  } else if (phase == TouchPhase::ENDED && isDown_) {
    // Reset comes first, so listeners of "triggered" find the button already up.
    resetContents();
    dispatchEventWith(events::Event::TRIGGERED, true);
  }
}

bool Button::isBeyondDragLimit(const events::Touch& touch) {
  // Measured while pressed, so the shrunken size counts: an unlabelled button 200 wide at stage x
  // 100, pressed to 0.9, spans 110 to 290 and stays down for touches from 60 to 340, both ends
  // included.
  Ref<Rectangle> bounds = getBounds(stage());
  return touch.globalX() < bounds->x - MAX_DRAG_DIST ||
         touch.globalY() < bounds->y - MAX_DRAG_DIST ||
         touch.globalX() > bounds->right() + MAX_DRAG_DIST ||
         touch.globalY() > bounds->bottom() + MAX_DRAG_DIST;
}

void Button::setEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  contents_->setAlpha(value ? 1.0 : alphaWhenDisabled_);
  // Clears isDown_, so the ENDED phase of a touch still in progress no longer triggers.
  resetContents();
}

std::string Button::text() const {
  return textField_ ? textField_->text() : "";
}

void Button::setText(const std::string& value) {
  if (!value.empty()) {
    createTextField().setText(value);
    if (!textField_->parent()) contents_->addChild(textField_.get());
  } else if (textField_) {
    textField_->setText(value);
    textField_->removeFromParent();
  }
}

std::string Button::fontName() const {
  return textField_ ? textField_->fontName() : kDefaultFont;
}

void Button::setFontName(const std::string& value) {
  // Like the other format setters, this creates a missing label but leaves it outside contents_
  // until there is text to show.
  createTextField().setFontName(value);
}

double Button::fontSize() const {
  return textField_ ? textField_->fontSize() : kDefaultFontSize;
}

void Button::setFontSize(double value) {
  createTextField().setFontSize(value);
}

uint32_t Button::fontColor() const {
  return textField_ ? textField_->color() : 0;
}

void Button::setFontColor(uint32_t value) {
  createTextField().setColor(value);
}

bool Button::fontBold() const {
  return textField_ && textField_->bold();
}

void Button::setFontBold(bool value) {
  createTextField().setBold(value);
}

// Without a label: the alignment a new label gets.
std::string Button::textVAlign() const {
  return textField_ ? textField_->vAlign() : utils::VAlign::CENTER;
}

void Button::setTextVAlign(const std::string& value) {
  createTextField().setVAlign(value);
}

std::string Button::textHAlign() const {
  return textField_ ? textField_->hAlign() : utils::HAlign::CENTER;
}

void Button::setTextHAlign(const std::string& value) {
  createTextField().setHAlign(value);
}

void Button::setTextBounds(const Ref<Rectangle>& value) {
  textBounds_ = value->clone();
  createTextField();
}

void Button::setUpState(const Ref<Texture>& value) {
  // The text bounds and the pressed scale were fixed at construction and do not follow the new
  // texture.
  if (value == upState_) return;
  upState_ = value;
  if (!isDown_) background_->setTexture(value);
}

void Button::setDownState(const Ref<Texture>& value) {
  if (value == downState_) return;
  downState_ = value;
  if (isDown_) background_->setTexture(value);
}

}  // namespace engine::display
