/*
 * Stores formatting as loosely typed values that are either null or already converted to the
 * field's type. The constructor goes through the setters, so both ways in convert and check alike.
 * merge copies the fields that are set, and clone is a merge into an empty format.
 */
#include "platform/display/TextFormat.h"

#include "runtime/core/Error.h"

namespace platform::display {

using runtime::Value;

TextFormat::TextFormat(Value font, Value size, Value color, Value bold, Value italic,
                       Value underline, Value url, Value target, Value align, Value leading)
    : kerning_(runtime::null) {
  setFont(font);
  setSize(size);
  setColor(color);
  setBold(bold);
  setItalic(italic);
  setUnderline(underline);
  setUrl(url);
  setTarget(target);
  setAlign(align);
  setLeading(leading);
}

// Nullish input is stored as plain null, here and in the other converters, so isNull alone tells
// whether a field is set.
Value TextFormat::text(const Value& v) {
  return v.isNullish() ? Value(runtime::null) : Value(v.toString());
}
Value TextFormat::number(const Value& v) {
  return v.isNullish() ? Value(runtime::null) : Value(v.toNumber());
}
Value TextFormat::flag(const Value& v) {
  // False counts as set: merging it turns bold off, while null leaves bold as it was.
  return v.isNullish() ? Value(runtime::null) : Value(v.toBoolean());
}

void TextFormat::setColor(Value v) {
  // All 32 bits are kept; TextLayout reads only the low 24 when drawing.
  color_ = v.isNullish() ? Value(runtime::null) : Value(v.toUint32());
}

void TextFormat::setAlign(Value v) {
  if (v.isNullish()) {
    align_ = runtime::null;
    return;
  }
  std::string a = v.toString();
  // The match is exact, so "Left" raises. Nothing is stored before the check, so the old alignment
  // survives a failure.
  if (a != "left" && a != "center" && a != "right" && a != "justify") {
    runtime::raise<runtime::ArgumentError>(
        "Error #2008: Parameter align must be one of the accepted values.", 2008);
  }
  align_ = a;
}

void TextFormat::merge(const TextFormat& o) {
  // Pairs each field with its counterpart in the other format. A field missing from this list
  // would be lost by both merge and clone.
  for (auto [mine, theirs] : {std::pair{&font_, &o.font_},
                              {&size_, &o.size_},
                              {&color_, &o.color_},
                              {&bold_, &o.bold_},
                              {&italic_, &o.italic_},
                              {&underline_, &o.underline_},
                              {&url_, &o.url_},
                              {&target_, &o.target_},
                              {&align_, &o.align_},
                              {&kerning_, &o.kerning_},
                              {&leading_, &o.leading_}}) {
    // Skipping null means a merge cannot unset a field. Size 12 and bold, merged with a format
    // that sets only size 20, gives size 20 and still bold.
    if (!theirs->isNull()) *mine = *theirs;
  }
}

runtime::Ref<TextFormat> TextFormat::clone() const {
  // Starts with every field null, so the fields that merge skips come out null in the copy too.
  auto copy = runtime::make<TextFormat>();
  copy->merge(*this);
  return copy;
}

RUNTIME_DEFINE_CLASS(
    TextFormat, "platform.display::TextFormat",
    c.factory<Value, Value, Value, Value, Value, Value, Value, Value, Value, Value>()
        .accessor("font", &TextFormat::font, &TextFormat::setFont)
        .accessor("size", &TextFormat::size, &TextFormat::setSize)
        .accessor("color", &TextFormat::color, &TextFormat::setColor)
        .accessor("bold", &TextFormat::bold, &TextFormat::setBold)
        .accessor("italic", &TextFormat::italic, &TextFormat::setItalic)
        .accessor("underline", &TextFormat::underline, &TextFormat::setUnderline)
        .accessor("url", &TextFormat::url, &TextFormat::setUrl)
        .accessor("target", &TextFormat::target, &TextFormat::setTarget)
        .accessor("align", &TextFormat::align, &TextFormat::setAlign)
        .accessor("kerning", &TextFormat::kerning, &TextFormat::setKerning)
        .accessor("leading", &TextFormat::leading, &TextFormat::setLeading))

}  // namespace platform::display
