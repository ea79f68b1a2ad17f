#pragma once

#include <cstdint>
#include <string>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Quad.h"
#include "engine/display/QuadBatch.h"
#include "engine/text/BitmapFont.h"

namespace engine::text {

// A string shown inside a rectangle. Text in a registered bitmap font is laid out into a quad
// batch; property changes only mark the field out of date, and the contents are rebuilt once,
// when the field is next drawn or measured. Also keeps the registry of bitmap fonts.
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
  // Error "Bitmap font not registered: <name>" when the font is gone; "Rendered text is not
  // available: <name>" for fonts that are not bitmap fonts.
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
  bool bold() const { return bold_; }
  void setBold(bool value);
  bool kerning() const { return kerning_; }
  void setKerning(bool value);
  bool autoScale() const { return autoScale_; }
  void setAutoScale(bool value);
  const std::string& autoSize() const { return autoSize_; }
  void setAutoSize(const std::string& value);
  bool batchable() const { return batchable_; }
  void setBatchable(bool value);

  // Stored under the lower-cased name (null: the font's own); returns the name as given.
  static std::string registerBitmapFont(const runtime::Ref<BitmapFont>& bitmapFont,
                                        const std::string* name = nullptr);
  static void unregisterBitmapFont(const std::string& name, bool dispose = true);
  static runtime::Ref<BitmapFont> getBitmapFont(const std::string& name);

 private:
  void onFlatten();
  void createComposedContents();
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
  std::string hAlign_ = "center", vAlign_ = "center";
  bool kerning_ = true, autoScale_ = false, batchable_ = false;
  std::string autoSize_ = "none";
  bool requiresRedraw_ = true;
  bool isRenderedText_ = true;
  runtime::Ref<Rectangle> textBounds_;
  runtime::Ref<display::Quad> hitArea_;
  runtime::Ref<display::QuadBatch> quadBatch_;
};

}  // namespace engine::text
