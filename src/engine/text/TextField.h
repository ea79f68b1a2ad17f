#pragma once

#include <cstdint>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/display/QuadBatch.h"
#include "engine/display/Sprite.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextFieldAutoSize.h"
#include "platform/display/BitmapData.h"
#include "platform/display/TextField.h"
#include "platform/display/TextFormat.h"
#include "runtime/core/Array.h"

namespace engine::text {

// A string shown inside a rectangle. Text in a registered bitmap font is laid out into a quad
// batch; any other font is drawn by the platform text engine into a texture shown by an image.
// Property changes only mark the field out of date, and the contents are rebuilt once, when the
// field is next drawn or measured. Also keeps the registry of bitmap fonts.
class TextField : public display::DisplayObjectContainer {
  RUNTIME_CLASS
 public:
  static constexpr const char* BITMAP_FONT_DATA_NAME = "engine.display.TextField.BitmapFonts";

  TextField(int width, int height, const std::string& text, const std::string& fontName = "Verdana",
            double fontSize = 12, uint32_t color = 0, bool bold = false);
  ~TextField() override;

  void dispose() override;
  void render(core::RenderSupport& support, double parentAlpha) override;
  runtime::Ref<Rectangle> getBounds(DisplayObject* targetSpace,
                                    runtime::Ref<Rectangle> resultRect = nullptr) override;
  void setWidth(double value) override;
  void setHeight(double value) override;
  // Error "Bitmap font not registered: <name>" when a bitmap font is gone.
  void redraw();
  // A copy of the area the text covers, in the field's coordinates.
  runtime::Ref<Rectangle> textBounds();

  const std::string& text() const { return text_; }
  void setText(const std::string& value);
  const std::string& fontName() const { return fontName_; }
  // "mini" registers the built-in font on first use.
  void setFontName(const std::string& value);
  double fontSize() const { return fontSize_; }
  void setFontSize(double value);
  uint32_t color() const { return color_; }
  void setColor(uint32_t value);
  const std::string& hAlign() const { return hAlign_; }
  // ArgumentError "Invalid horizontal align: <value>".
  void setHAlign(const std::string& value);
  const std::string& vAlign() const { return vAlign_; }
  // ArgumentError "Invalid vertical align: <value>".
  void setVAlign(const std::string& value);
  // Whether the four border lines are shown, in the text colour.
  bool border() const { return border_ != nullptr; }
  void setBorder(bool value);
  bool bold() const { return bold_; }
  void setBold(bool value);
  bool italic() const { return italic_; }
  void setItalic(bool value);
  bool underline() const { return underline_; }
  void setUnderline(bool value);
  bool kerning() const { return kerning_; }
  void setKerning(bool value);
  bool autoScale() const { return autoScale_; }
  void setAutoScale(bool value);
  const std::string& autoSize() const { return autoSize_; }
  void setAutoSize(const std::string& value);
  bool batchable() const { return batchable_; }
  void setBatchable(bool value);
  const runtime::Ref<runtime::Array>& nativeFilters() const { return nativeFilters_; }
  // Keeps a copy of the list; an error on a field in a bitmap font.
  void setNativeFilters(const runtime::Ref<runtime::Array>& value);

  // Stored under the lower-cased name (null: the font's own); returns the name as given.
  static std::string registerBitmapFont(const runtime::Ref<BitmapFont>& bitmapFont,
                                        const std::string* name = nullptr);
  static void unregisterBitmapFont(const std::string& name, bool dispose = true);
  static runtime::Ref<BitmapFont> getBitmapFont(const std::string& name);

 protected:
  // Called while rendered text is drawn, after text and format are set and before auto scaling:
  // a subclass may adjust the shared platform field here.
  virtual void formatText(platform::display::TextField& textField,
                          platform::display::TextFormat& textFormat);

 private:
  void onFlatten();
  void createRenderedContents();
  // Draws the text at `scale` into new bitmap data of the field's pixel size (or the text's,
  // when auto-sized) and writes where the text lies, in points, into `resultTextBounds`.
  runtime::Ref<platform::display::BitmapData> renderText(double scale, Rectangle& resultTextBounds);
  // Shrinks the platform field's text one pixel size at a time until it fits, not below 5.
  void autoScaleNativeTextField(platform::display::TextField& textField);
  void createComposedContents();
  void updateBorder();
  // The one platform text field every field draws its rendered text with.
  static platform::display::TextField& nativeTextField();
  bool isHorizontalAutoSize() const;
  bool isVerticalAutoSize() const;
  // Marks the field out of date when `value` differs from `field`.
  template <class T>
  void change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    requiresRedraw_ = true;
  }

  std::string text_;
  std::string fontName_;
  double fontSize_;
  uint32_t color_;
  bool bold_;
  bool italic_ = false, underline_ = false;
  std::string hAlign_ = "center", vAlign_ = "center";
  bool kerning_ = true, autoScale_ = false, batchable_ = false;
  std::string autoSize_ = TextFieldAutoSize::NONE;
  bool requiresRedraw_ = true;
  bool isRenderedText_ = true;
  runtime::Ref<Rectangle> textBounds_;
  runtime::Ref<display::Quad> hitArea_;
  runtime::Ref<display::QuadBatch> quadBatch_;
  runtime::Ref<display::Image> image_;
  runtime::Ref<display::Sprite> border_;
  runtime::Ref<runtime::Array> nativeFilters_;
};

}  // namespace engine::text
