#include "engine/text/TextField.h"

#include <climits>

#include "engine/core/Engine.h"
#include "engine/events/Event.h"
#include "engine/utils/HAlign.h"
#include "engine/utils/VAlign.h"
#include "runtime/core/Dictionary.h"
#include "runtime/core/Error.h"

namespace engine::text {

using platform::geom::Rectangle;
using runtime::Ref;

RUNTIME_DEFINE_CLASS(TextField, "engine.text::TextField",
                     c.base<display::DisplayObjectContainer>()
                         .accessor("text", &TextField::text, &TextField::setText)
                         .accessor("fontName", &TextField::fontName, &TextField::setFontName)
                         .accessor("fontSize", &TextField::fontSize, &TextField::setFontSize)
                         .accessor("color", &TextField::color, &TextField::setColor)
                         .accessor("hAlign", &TextField::hAlign, &TextField::setHAlign)
                         .accessor("vAlign", &TextField::vAlign, &TextField::setVAlign))

namespace {

std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

Ref<runtime::Dictionary> bitmapFonts() {
  core::Engine* engine = core::Engine::current();
  if (!engine) runtime::throwNullReference();
  runtime::Dictionary& data = *engine->contextData();
  Ref<runtime::Dictionary> fonts =
      data.get(TextField::BITMAP_FONT_DATA_NAME).asRef<runtime::Dictionary>();
  if (!fonts) {
    fonts = runtime::make<runtime::Dictionary>();
    data.set(TextField::BITMAP_FONT_DATA_NAME, fonts);
  }
  return fonts;
}

}  // namespace

TextField::TextField(int width, int height, const std::string& text, const std::string& fontName,
                     double fontSize, uint32_t color, bool bold)
    : text_(text), fontSize_(fontSize), color_(color), bold_(bold) {
  setFontName(fontName);
  hitArea_ = runtime::make<display::Quad>(width, height);
  hitArea_->setAlpha(0.0);
  addChild(hitArea_.get());
  addEventListener(events::Event::FLATTEN,
                   runtime::method(this, &TextField::onFlatten)->weakBinding());
}

TextField::~TextField() = default;

void TextField::dispose() {
  removeEventListener(events::Event::FLATTEN, runtime::method(this, &TextField::onFlatten));
  if (quadBatch_) quadBatch_->dispose();
  DisplayObjectContainer::dispose();
}

void TextField::onFlatten() {
  if (requiresRedraw_) redraw();
}

void TextField::render(core::RenderSupport& support, double parentAlpha) {
  if (requiresRedraw_) redraw();
  DisplayObjectContainer::render(support, parentAlpha);
}

Ref<Rectangle> TextField::getBounds(DisplayObject* targetSpace, Ref<Rectangle> result) {
  if (requiresRedraw_) redraw();
  return hitArea_->getBounds(targetSpace, std::move(result));
}

void TextField::setWidth(double value) {
  hitArea_->setWidth(value);
  requiresRedraw_ = true;
}

void TextField::setHeight(double value) {
  hitArea_->setHeight(value);
  requiresRedraw_ = true;
}

void TextField::redraw() {
  if (!requiresRedraw_) return;
  // System-font text needs the platform text engine, which this field does not drive yet.
  if (isRenderedText_) runtime::raise("Rendered text is not available: " + fontName_);
  createComposedContents();
  requiresRedraw_ = false;
}

void TextField::createComposedContents() {
  if (!quadBatch_) {
    quadBatch_ = runtime::make<display::QuadBatch>();
    quadBatch_->setTouchable(false);
    addChild(quadBatch_.get());
  } else {
    quadBatch_->reset();
  }
  Ref<BitmapFont> font = getBitmapFont(fontName_);
  if (!font) runtime::raise("Bitmap font not registered: " + fontName_);
  double width = hitArea_->width(), height = hitArea_->height();
  std::string hAlign = hAlign_, vAlign = vAlign_;
  if (isHorizontalAutoSize()) {
    width = INT_MAX;
    hAlign = utils::HAlign::LEFT;
  }
  if (isVerticalAutoSize()) {
    height = INT_MAX;
    vAlign = utils::VAlign::TOP;
  }
  font->fillQuadBatch(*quadBatch_, width, height, text_, fontSize_, color_, hAlign, vAlign,
                      autoScale_, kerning_);
  quadBatch_->setBatchable(batchable_);
  if (autoSize_ == "none") {
    textBounds_.reset();
    return;
  }
  textBounds_ = quadBatch_->getBounds(quadBatch_.get(), textBounds_);
  if (isHorizontalAutoSize()) hitArea_->setWidth(textBounds_->x + textBounds_->width);
  if (isVerticalAutoSize()) hitArea_->setHeight(textBounds_->y + textBounds_->height);
}

Ref<Rectangle> TextField::textBounds() {
  if (requiresRedraw_) redraw();
  if (!textBounds_) textBounds_ = quadBatch_->getBounds(quadBatch_.get());
  return textBounds_->clone();
}

bool TextField::isHorizontalAutoSize() const {
  return autoSize_ == "horizontal" || autoSize_ == "bothDirections";
}

bool TextField::isVerticalAutoSize() const {
  return autoSize_ == "vertical" || autoSize_ == "bothDirections";
}

void TextField::setText(const std::string& value) {
  change(text_, value);
}

void TextField::setFontName(const std::string& value) {
  if (value == fontName_) return;
  if (value == BitmapFont::MINI && !getBitmapFont(BitmapFont::MINI)) {
    registerBitmapFont(runtime::make<BitmapFont>());
  }
  fontName_ = value;
  requiresRedraw_ = true;
  isRenderedText_ = !getBitmapFont(value);
}

void TextField::setFontSize(double value) {
  change(fontSize_, value);
}

void TextField::setColor(uint32_t value) {
  change(color_, value);
}

void TextField::setHAlign(const std::string& value) {
  if (!utils::HAlign::isValid(value)) {
    runtime::raise<runtime::ArgumentError>("Invalid horizontal align: " + value);
  }
  change(hAlign_, value);
}

void TextField::setVAlign(const std::string& value) {
  if (!utils::VAlign::isValid(value)) {
    runtime::raise<runtime::ArgumentError>("Invalid vertical align: " + value);
  }
  change(vAlign_, value);
}

void TextField::setBold(bool value) {
  change(bold_, value);
}

void TextField::setKerning(bool value) {
  change(kerning_, value);
}

void TextField::setAutoScale(bool value) {
  change(autoScale_, value);
}

void TextField::setAutoSize(const std::string& value) {
  change(autoSize_, value);
}

void TextField::setBatchable(bool value) {
  batchable_ = value;
  if (quadBatch_) quadBatch_->setBatchable(value);
}

std::string TextField::registerBitmapFont(const Ref<BitmapFont>& bitmapFont,
                                          const std::string* name) {
  if (!bitmapFont) runtime::throwNullReference();
  const std::string key = name ? *name : bitmapFont->name();
  bitmapFonts()->set(lowerCase(key), bitmapFont);
  return key;
}

void TextField::unregisterBitmapFont(const std::string& name, bool dispose) {
  const std::string key = lowerCase(name);
  Ref<runtime::Dictionary> fonts = bitmapFonts();
  if (dispose) {
    if (Ref<BitmapFont> font = fonts->get(key).asRef<BitmapFont>()) font->dispose();
  }
  fonts->remove(key);
}

Ref<BitmapFont> TextField::getBitmapFont(const std::string& name) {
  return bitmapFonts()->get(lowerCase(name)).asRef<BitmapFont>();
}

}  // namespace engine::text
