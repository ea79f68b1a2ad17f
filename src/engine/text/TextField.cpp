/*
 * Shows a string in a box, in one of two ways: text in a registered bitmap font becomes quads in a
 * batch, and other text is drawn by a shared native text field into a bitmap that is uploaded as a
 * texture. Setters mostly just mark the field as outdated; the work happens in redraw(), which
 * rendering, flattening and the bounds getters call first. An invisible quad, the hit area, holds
 * the size of the box, is the layout's input and, with auto-sizing, also receives its result.
 * Bitmap fonts live in a table that belongs to the current engine, so looking one up needs an
 * engine.
 */
#include "engine/text/TextField.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/events/Event.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/Texture.h"
#include "engine/utils/HAlign.h"
#include "engine/utils/VAlign.h"
#include "platform/geom/Matrix.h"
#include "runtime/core/Dictionary.h"
#include "runtime/core/Error.h"
#include "runtime/core/Function.h"

namespace engine::text {

using platform::display::BitmapData;
using platform::geom::Rectangle;
using runtime::Ref;
using utils::HAlign;
using utils::VAlign;

RUNTIME_DEFINE_CLASS(TextField, "engine.text::TextField",
                     c.base<display::DisplayObjectContainer>()
                         .accessor("text", &TextField::text, &TextField::setText)
                         .accessor("fontName", &TextField::fontName, &TextField::setFontName)
                         .accessor("fontSize", &TextField::fontSize, &TextField::setFontSize)
                         .accessor("color", &TextField::color, &TextField::setColor)
                         .accessor("hAlign", &TextField::hAlign, &TextField::setHAlign)
                         .accessor("vAlign", &TextField::vAlign, &TextField::setVAlign)
                         .accessor("border", &TextField::border, &TextField::setBorder)
                         .accessor("bold", &TextField::bold, &TextField::setBold)
                         .accessor("italic", &TextField::italic, &TextField::setItalic)
                         .accessor("underline", &TextField::underline, &TextField::setUnderline)
                         .accessor("kerning", &TextField::kerning, &TextField::setKerning)
                         .accessor("autoScale", &TextField::autoScale, &TextField::setAutoScale)
                         .accessor("autoSize", &TextField::autoSize, &TextField::setAutoSize)
                         .accessor("batchable", &TextField::batchable, &TextField::setBatchable))

namespace {

std::string lowerCase(std::string text) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which
  // bytes above 127 become where char is signed.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// The table is created on first use and stored in the engine's context data, so fonts registered
// under one engine are not found while another is current.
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

// The platform offers no packed 16-bit texture format, so rendered text takes full colour.
const char* renderedTextureFormat() {
  return "bgra";
}

// Pixels from a size that may be fractional or huge: whole parts, at least one. A size that
// scaling left a hair below a whole number counts as that number, so repeated rebuilds of a
// scaled hit area do not shrink the field pixel by pixel.
int wholePixels(double size) {
  // The negated test also catches NaN, which would pass a plain size < 1 and then be cast.
  if (!(size >= 1)) return 1;
  // 99.9999999999 becomes 100, while 99.5 becomes 99. The cap comes before the cast because
  // converting a double beyond the int range is undefined.
  return static_cast<int>(std::min(std::floor(size + 1e-9), static_cast<double>(INT_MAX)));
}

// Where the text starts along one axis: 2 pixels in from the start or end, or centred.
double textOffset(const std::string& align, const char* start, const char* center, const char* end,
                  double room, double extent) {
  // With room 100 and extent 40, the start gives 2, the centre 30 and the end 58. The result is
  // negative when centred text is larger than its room.
  if (align == start) return 2;
  if (align == center) return (room - extent) / 2;
  if (align == end) return room - extent - 2;
  return 0;
}

}  // namespace

TextField::TextField(int width, int height, const std::string& text, const std::string& fontName,
                     double fontSize, uint32_t color, bool bold)
    : text_(text), fontSize_(fontSize), color_(color), bold_(bold) {
  setFontName(fontName);
  hitArea_ = runtime::make<display::Quad>(width, height);
  // Fully transparent, so it is not seen but still gives the field its size and bounds.
  hitArea_->setAlpha(0.0);
  addChild(hitArea_.get());
  // The field listens to itself, so a strong binding would form a cycle that keeps it alive.
  addEventListener(events::Event::FLATTEN,
                   runtime::method(this, &TextField::onFlatten)->weakBinding());
}

TextField::~TextField() = default;

void TextField::dispose() {
  removeEventListener(events::Event::FLATTEN, runtime::method(this, &TextField::onFlatten));
  if (image_ && image_->texture()) image_->texture()->dispose();
  if (quadBatch_) quadBatch_->dispose();
  DisplayObjectContainer::dispose();
}

// Flattening captures the contents as they are at that moment, so pending changes have to be
// applied first.
void TextField::onFlatten() {
  if (requiresRedraw_) redraw();
}

void TextField::render(core::RenderSupport& support, double parentAlpha) {
  if (requiresRedraw_) redraw();
  DisplayObjectContainer::render(support, parentAlpha);
}

// Redrawing comes first because auto-sizing may change the hit area, from which the bounds are
// taken. The text itself may be smaller than these bounds.
Ref<Rectangle> TextField::getBounds(DisplayObject* targetSpace, Ref<Rectangle> result) {
  if (requiresRedraw_) redraw();
  return hitArea_->getBounds(targetSpace, std::move(result));
}

// Resizes the box instead of scaling the contents, so the text keeps its font size and is laid out
// again on the next redraw.
void TextField::setWidth(double value) {
  hitArea_->setWidth(value);
  requiresRedraw_ = true;
}

void TextField::setHeight(double value) {
  hitArea_->setHeight(value);
  requiresRedraw_ = true;
}

// The border comes after the contents, as both ways of creating them can resize the hit area. The
// flag is cleared last, so if creation throws, the next access tries again.
void TextField::redraw() {
  if (!requiresRedraw_) return;
  if (isRenderedText_) {
    createRenderedContents();
  } else {
    createComposedContents();
  }
  updateBorder();
  requiresRedraw_ = false;
}

void TextField::createRenderedContents() {
  if (quadBatch_) {
    quadBatch_->removeFromParent(true);
    quadBatch_.reset();
  }
  if (!textBounds_) textBounds_ = runtime::make<Rectangle>();
  const double scale = core::Engine::contentScaleFactorOfCurrent();
  Ref<BitmapData> bitmapData = renderText(scale, *textBounds_);
  // The box takes the size of the whole-pixel bitmap: 100.3 units at scale 2 are 200.6 pixels, cut
  // to 200, so the box becomes 100 units wide.
  hitArea_->setWidth(bitmapData->width() / scale);
  hitArea_->setHeight(bitmapData->height() / scale);
  Ref<textures::Texture> texture =
      textures::Texture::fromBitmapData(bitmapData, false, false, scale, renderedTextureFormat());
  // After a lost context the text is drawn again rather than kept as a bitmap in memory.
  textures::ConcreteTexture* root = texture->root();
  // The texture keeps the callback, so it holds the field only weakly and does nothing once the
  // field is gone.
  runtime::WeakRef<TextField> self(this);
  root->setOnRestore(runtime::fn([self, root, scale] {
    TextField* field = self.get();
    if (!field || !field->textBounds_) return;
    Ref<BitmapData> redrawn = field->renderText(scale, *field->textBounds_);
    root->uploadBitmapData(*redrawn);
    redrawn->dispose();
  }));
  bitmapData->dispose();
  if (!image_) {
    image_ = runtime::make<display::Image>(texture);
    // Touches are left to the hit area, which covers the whole box.
    image_->setTouchable(false);
    addChild(image_.get());
  } else {
    image_->texture()->dispose();
    image_->setTexture(texture);
    // The image keeps the size of the previous texture until told to adopt the new one.
    image_->readjustSize();
  }
}

Ref<BitmapData> TextField::renderText(double scale, Rectangle& resultTextBounds) {
  double width = hitArea_->width() * scale, height = hitArea_->height() * scale;
  std::string hAlign = hAlign_, vAlign = vAlign_;
  // An auto-sized axis gets a practically endless box, so lines do not wrap. Alignment must then
  // be at the start, or the text would be placed far out in that box.
  if (isHorizontalAutoSize()) {
    width = INT_MAX;
    hAlign = HAlign::LEFT;
  }
  if (isVerticalAutoSize()) {
    height = INT_MAX;
    vAlign = VAlign::TOP;
  }
  auto format = runtime::make<platform::display::TextFormat>(
      fontName_, fontSize_ * scale, color_, bold_, italic_, underline_, "", "", hAlign);
  format->setKerning(kerning_);
  // This field is shared by all text fields, so each property used is set anew; otherwise the
  // previous user's settings would carry over.
  platform::display::TextField& field = nativeTextField();
  field.setDefaultTextFormat(format);
  field.setWidth(width);
  field.setHeight(height);
  field.setAntiAliasType("advanced");
  field.setSelectable(false);
  field.setMultiline(true);
  field.setWordWrap(true);
  field.setText(text_);
  field.setEmbedFonts(true);
  field.setFilters(nativeFilters_);
  // A size of zero means that no embedded font has drawn anything, so device fonts are used
  // instead. Empty text also ends up here.
  if (field.textWidth() == 0 || field.textHeight() == 0) field.setEmbedFonts(false);
  formatText(field, *format);
  if (autoScale_) autoScaleNativeTextField(field);

  const double textWidth = field.textWidth(), textHeight = field.textHeight();
  // A text width of 37.2 gives 43 pixels: the text, the native field's margin of 2 on both sides,
  // and one to spare against wrapping.
  if (isHorizontalAutoSize()) field.setWidth(width = std::ceil(textWidth + 5));
  if (isVerticalAutoSize()) field.setHeight(height = std::ceil(textHeight + 4));
  const int pixelWidth = wholePixels(width), pixelHeight = wholePixels(height);
  const double xOffset =
      textOffset(hAlign, HAlign::LEFT, HAlign::CENTER, HAlign::RIGHT, pixelWidth, textWidth);
  const double yOffset =
      textOffset(vAlign, VAlign::TOP, VAlign::CENTER, VAlign::BOTTOM, pixelHeight, textHeight);

  auto bitmapData = runtime::make<BitmapData>(pixelWidth, pixelHeight, true, 0);
  // The native field already aligns horizontally and starts its text 2 pixels down, so only the
  // rest of the vertical offset is added. A height of 60 with text of 20 gives offset 20 and a
  // shift of 18.
  auto drawMatrix = runtime::make<platform::geom::Matrix>(1, 0, 0, 1, 0, std::trunc(yOffset) - 2);
  bitmapData->drawWithQuality(Ref<runtime::Object>(&field), drawMatrix, nullptr, false, "medium");
  field.setText("");
  // Measured in pixels, stored in the field's own units.
  resultTextBounds.setTo(xOffset / scale, yOffset / scale, textWidth / scale, textHeight / scale);
  return bitmapData;
}

// Each pass applies the size, then lowers it by one. From 10 it tries 10, 9 and so on down to 5,
// then stops at 4 even if the text still does not fit. The 4 pixels taken off are the native
// margins.
void TextField::autoScaleNativeTextField(platform::display::TextField& textField) {
  double size = textField.defaultTextFormat()->size().toNumber();
  const double maxWidth = std::trunc(textField.width() - 4);
  const double maxHeight = std::trunc(textField.height() - 4);
  while (textField.textWidth() > maxWidth || textField.textHeight() > maxHeight) {
    if (size <= 4) break;
    Ref<platform::display::TextFormat> format = textField.defaultTextFormat();
    format->setSize(size);
    textField.setTextFormat(format, 0, textField.length());
    size -= 1;
  }
}

// Called after the text is set but before shrinking and measuring, so changes made to the field
// here would count in both.
void TextField::formatText(platform::display::TextField&, platform::display::TextFormat&) {}

platform::display::TextField& TextField::nativeTextField() {
  static const Ref<platform::display::TextField> field =
      runtime::make<platform::display::TextField>();
  return *field;
}

void TextField::createComposedContents() {
  if (image_) {
    image_->removeFromParent(true);
    if (image_->texture()) image_->texture()->dispose();
    image_.reset();
  }
  if (!quadBatch_) {
    quadBatch_ = runtime::make<display::QuadBatch>();
    quadBatch_->setTouchable(false);
    addChild(quadBatch_.get());
  } else {
    quadBatch_->reset();
  }
  // Looked up on each rebuild, as the font may have been unregistered since its name was set.
  Ref<BitmapFont> font = getBitmapFont(fontName_);
  if (!font) runtime::raise("Bitmap font not registered: " + fontName_);
  double width = hitArea_->width(), height = hitArea_->height();
  std::string hAlign = hAlign_, vAlign = vAlign_;
  if (isHorizontalAutoSize()) {
    width = INT_MAX;
    hAlign = HAlign::LEFT;
  }
  if (isVerticalAutoSize()) {
    height = INT_MAX;
    vAlign = VAlign::TOP;
  }
  font->fillQuadBatch(*quadBatch_, width, height, text_, fontSize_, color_, hAlign, vAlign,
                      autoScale_, kerning_);
  quadBatch_->setBatchable(batchable_);
  // Without auto-sizing the bounds are just dropped, and textBounds() measures them when asked.
  if (autoSize_ == TextFieldAutoSize::NONE) {
    textBounds_.reset();
    return;
  }
  textBounds_ = quadBatch_->getBounds(quadBatch_.get(), textBounds_);
  // The box runs from 0 to the far edge of the text: bounds starting at 1 with width 40 give 41.
  if (isHorizontalAutoSize()) hitArea_->setWidth(textBounds_->x + textBounds_->width);
  if (isVerticalAutoSize()) hitArea_->setHeight(textBounds_->y + textBounds_->height);
}

void TextField::updateBorder() {
  if (!border_) return;
  const double width = hitArea_->width(), height = hitArea_->height();
  auto line = [this](int index) { return static_cast<display::Quad*>(border_->getChildAt(index)); };
  // The four quads are told apart only by child index, in the order top, right, bottom, left. All
  // lines lie inside the box, hence the minus 1 below.
  display::Quad *top = line(0), *right = line(1), *bottom = line(2), *left = line(3);
  top->setWidth(width);
  top->setHeight(1);
  bottom->setWidth(width);
  bottom->setHeight(1);
  left->setWidth(1);
  left->setHeight(height);
  right->setWidth(1);
  right->setHeight(height);
  right->setX(width - 1);
  bottom->setY(height - 1);
  for (display::Quad* quad : {top, right, bottom, left}) quad->setColor(color_);
}

Ref<Rectangle> TextField::textBounds() {
  if (requiresRedraw_) redraw();
  // Rendering always fills the bounds, so they are missing only for bitmap fonts without
  // auto-sizing, where the batch exists. The caller gets a copy and cannot alter the cached
  // rectangle.
  if (!textBounds_) textBounds_ = quadBatch_->getBounds(quadBatch_.get());
  return textBounds_->clone();
}

bool TextField::isHorizontalAutoSize() const {
  return autoSize_ == TextFieldAutoSize::HORIZONTAL ||
         autoSize_ == TextFieldAutoSize::BOTH_DIRECTIONS;
}

bool TextField::isVerticalAutoSize() const {
  return autoSize_ == TextFieldAutoSize::VERTICAL ||
         autoSize_ == TextFieldAutoSize::BOTH_DIRECTIONS;
}

void TextField::setText(const std::string& value) {
  change(text_, value);
}

void TextField::setFontName(const std::string& value) {
  if (value == fontName_) return;
  // The built-in font registers itself on demand, unless a font of that name is already there.
  if (value == BitmapFont::MINI && !getBitmapFont(BitmapFont::MINI)) {
    registerBitmapFont(runtime::make<BitmapFont>());
  }
  fontName_ = value;
  requiresRedraw_ = true;
  // This settles how the text is drawn, so a bitmap font must be registered before its name is set
  // here.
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

void TextField::setBorder(bool value) {
  if (value && !border_) {
    border_ = runtime::make<display::Sprite>();
    addChild(border_.get());
    for (int i = 0; i < 4; ++i) border_->addChild(runtime::make<display::Quad>(1, 1).get());
    // Sizes the new lines at once, since adding a border does not trigger a redraw.
    updateBorder();
  } else if (!value && border_) {
    border_->removeFromParent(true);
    border_.reset();
  }
}

void TextField::setBold(bool value) {
  change(bold_, value);
}

void TextField::setItalic(bool value) {
  change(italic_, value);
}

void TextField::setUnderline(bool value) {
  change(underline_, value);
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
  // Passed straight to the batch, as the quads themselves do not change.
  if (quadBatch_) quadBatch_->setBatchable(value);
}

void TextField::setNativeFilters(const Ref<runtime::Array>& value) {
  if (!isRenderedText_) {
    runtime::raise("The TextField.nativeFilters property cannot be used on Bitmap fonts.");
  }
  // Keeps a copy of the list, so later changes to the caller's array have no effect; null removes
  // the filters.
  nativeFilters_ = value ? value->slice() : nullptr;
  requiresRedraw_ = true;
}

// Without a name the font's own is used. The table key is lower case, but the name is returned as
// given.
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
    // The font is fetched and disposed before its entry is removed, as the table is the way to
    // reach it. Fields still using it must change fonts first.
    if (Ref<BitmapFont> font = fonts->get(key).asRef<BitmapFont>()) font->dispose();
  }
  fonts->remove(key);
}

// Ignores case and gives null for an unknown name, which setFontName() takes as the sign to use
// native text.
Ref<BitmapFont> TextField::getBitmapFont(const std::string& name) {
  return bitmapFonts()->get(lowerCase(name)).asRef<BitmapFont>();
}

}  // namespace engine::text
