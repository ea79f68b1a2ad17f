#pragma once

#include "runtime/core/ClassInfo.h"
#include "runtime/core/Value.h"

namespace platform::display {

// Character and paragraph formatting of a TextField. Every field may be null (not set); a
// format applied to a field changes only the fields that are set.
class TextFormat : public runtime::Object {
  RUNTIME_CLASS
 public:
  explicit TextFormat(runtime::Value font = runtime::null, runtime::Value size = runtime::null,
                      runtime::Value color = runtime::null, runtime::Value bold = runtime::null,
                      runtime::Value italic = runtime::null,
                      runtime::Value underline = runtime::null, runtime::Value url = runtime::null,
                      runtime::Value target = runtime::null, runtime::Value align = runtime::null,
                      runtime::Value leading = runtime::null);

  runtime::Value font() const { return font_; }
  void setFont(runtime::Value v) { font_ = text(v); }
  runtime::Value size() const { return size_; }
  void setSize(runtime::Value v) { size_ = number(v); }
  runtime::Value color() const { return color_; }
  void setColor(runtime::Value v);
  runtime::Value bold() const { return bold_; }
  void setBold(runtime::Value v) { bold_ = flag(v); }
  runtime::Value italic() const { return italic_; }
  void setItalic(runtime::Value v) { italic_ = flag(v); }
  runtime::Value underline() const { return underline_; }
  void setUnderline(runtime::Value v) { underline_ = flag(v); }
  runtime::Value url() const { return url_; }
  void setUrl(runtime::Value v) { url_ = text(v); }
  runtime::Value target() const { return target_; }
  void setTarget(runtime::Value v) { target_ = text(v); }
  // "left", "center", "right" or "justify" (drawn as "left"); ArgumentError 2008 otherwise.
  runtime::Value align() const { return align_; }
  void setAlign(runtime::Value v);
  runtime::Value kerning() const { return kerning_; }
  void setKerning(runtime::Value v) { kerning_ = flag(v); }
  // Extra pixels between lines.
  runtime::Value leading() const { return leading_; }
  void setLeading(runtime::Value v) { leading_ = number(v); }

  // Copies every field that is set in `other`.
  void merge(const TextFormat& other);
  runtime::Ref<TextFormat> clone() const;

 private:
  static runtime::Value text(const runtime::Value& v);
  static runtime::Value number(const runtime::Value& v);
  static runtime::Value flag(const runtime::Value& v);

  runtime::Value font_, size_, color_, bold_, italic_, underline_, url_, target_, align_, kerning_,
      leading_;
};

}  // namespace platform::display
