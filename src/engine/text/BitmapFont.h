#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/text/BitmapChar.h"
#include "runtime/formats/XML.h"

namespace engine::display {
class Image;
class QuadBatch;
class Sprite;
}  // namespace engine::display

namespace engine::text {

// A font of glyph images in one texture, read from bitmap-font XML. Lays text out in a box:
// line breaks at newlines and at the last blank before an overflowing glyph, kerning,
// alignment and optional shrinking until the text fits.
class BitmapFont : public runtime::Object {
  RUNTIME_CLASS
 public:
  static constexpr int NATIVE_SIZE = -1;
  static constexpr const char* MINI = "mini";
  static constexpr int CHAR_SPACE = 32;
  static constexpr int CHAR_TAB = 9;
  static constexpr int CHAR_NEWLINE = 10;
  static constexpr int CHAR_CARRIAGE_RETURN = 13;
  // The most quads one quad batch takes.
  static constexpr int MAX_GLYPHS = 8192;

  // A glyph placed by the layout, in the caller's units; valid until the next layout.
  struct CharLocation {
    BitmapChar* bitmapChar;
    double scale, x, y;
  };

  // Without both texture and XML: the built-in mini font. The font owns the texture.
  // ArgumentError "Texture cannot be null" for XML without a texture.
  explicit BitmapFont(runtime::Ref<textures::Texture> texture = nullptr,
                      runtime::Ref<runtime::XML> fontXml = nullptr);
  ~BitmapFont() override;

  void dispose();
  BitmapChar* getChar(int charID) const;
  void addChar(int charID, const runtime::Ref<BitmapChar>& bitmapChar);
  runtime::Ref<display::Sprite> createSprite(double width, double height, const std::string& text,
                                             double fontSize = -1, uint32_t color = 0xFFFFFF,
                                             const std::string& hAlign = "center",
                                             const std::string& vAlign = "center",
                                             bool autoScale = true, bool kerning = true);
  // Appends one quad per visible glyph; ArgumentError "Bitmap Font text is limited to 8192
  // characters." (nothing appended) beyond that.
  void fillQuadBatch(display::QuadBatch& quadBatch, double width, double height,
                     const std::string& text, double fontSize = -1, uint32_t color = 0xFFFFFF,
                     const std::string& hAlign = "center", const std::string& vAlign = "center",
                     bool autoScale = true, bool kerning = true);
  const std::vector<CharLocation>& arrangeChars(double width, double height,
                                                const std::string& text, double fontSize = -1,
                                                const std::string& hAlign = "center",
                                                const std::string& vAlign = "center",
                                                bool autoScale = true, bool kerning = true);

  const std::string& name() const { return name_; }
  double size() const { return size_; }
  double lineHeight() const { return lineHeight_; }
  void setLineHeight(double value) { lineHeight_ = value; }
  double baseline() const { return baseline_; }
  std::string smoothing() const;
  void setSmoothing(const std::string& value);
  const runtime::Ref<textures::Texture>& texture() const { return texture_; }

 private:
  using Line = std::vector<CharLocation>;

  void parseFontXml(const runtime::XML& fontXml);
  // One layout attempt at `scale`; false when the text did not fit.
  bool placeChars(const std::u16string& text, double containerWidth, double containerHeight,
                  bool kerning, double& currentY);

  runtime::Ref<textures::Texture> texture_;
  std::unordered_map<int, runtime::Ref<BitmapChar>> chars_;
  std::string name_ = "unknown";
  runtime::Ref<display::Image> helperImage_;
  double size_ = 14, lineHeight_ = 14, baseline_ = 14;
  // Layout scratch, reused so that layouts allocate nothing once warm.
  std::vector<Line> lines_;
  int numLines_ = 0;
  std::vector<CharLocation> result_;
};

}  // namespace engine::text
