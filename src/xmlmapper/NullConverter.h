/*
 * Maps the absent class to an empty element and back; reading consults neither the reader nor the
 * context and yields null.
 */
#pragma once

#include "xmlmapper/IConverter.h"

namespace xmlmapper {

// The absent value: an empty element named "null".
class NullConverter : public IConverter {
  RUNTIME_CLASS
 public:
  // Compares directly because TypeRegistry::isKind raises for a null class.
  bool canConvert(Class type) override { return type == nullptr; }
  runtime::Value unmarshal(IHierarchicalStreamReader&, IUnmarshallingContext&) override {
    return runtime::null;
  }
  void marshal(const runtime::Value&, IHierarchicalStreamWriter& writer,
               IMarshallingContext&) override {
    writer.startNode("null");
    writer.endNode();
  }
};

}  // namespace xmlmapper
