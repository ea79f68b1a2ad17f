/*
 * Adapts a converter between values and strings to the interface that works on streams. Reading
 * takes the current element's text through fromString, and writing sends the result of toString to
 * the writer. Every decision is the wrapped converter's.
 */
#pragma once

#include "xmlmapper/AbstractSingleValueConverter.h"
#include "xmlmapper/IConverter.h"

namespace xmlmapper {

// Lets a text converter write and read the text of an element.
class SingleValueConverterWrapper : public IConverter, public ISingleValueConverter {
  RUNTIME_CLASS
 public:
  explicit SingleValueConverterWrapper(runtime::Ref<AbstractSingleValueConverter> wrapped)
      : wrapped(std::move(wrapped)) {}

  bool canConvert(Class type) override { return wrapped->canConvert(type); }
  std::optional<std::string> toString(const runtime::Value& obj) override {
    return wrapped->toString(obj);
  }
  // Reads the element the reader already stands on; moving down and up is left to the caller.
  runtime::Value unmarshal(IHierarchicalStreamReader& reader, IUnmarshallingContext&) override {
    return fromString(reader.getValue());
  }
  runtime::Value fromString(const std::string& str) override { return wrapped->fromString(str); }
  // An absent text leaves the element empty.
  void marshal(const runtime::Value& source, IHierarchicalStreamWriter& writer,
               IMarshallingContext&) override {
    // The enclosing element is opened and closed by the caller, so only its text is set here.
    if (auto text = toString(source)) writer.setValue(*text);
  }
  using runtime::Object::toString;

 private:
  runtime::Ref<AbstractSingleValueConverter> wrapped;
};

}  // namespace xmlmapper
