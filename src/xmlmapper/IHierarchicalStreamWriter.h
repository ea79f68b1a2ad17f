/*
 * Contract between the converters, which describe a tree as a sequence of calls, and the writer
 * that builds it. Each startNode needs its own endNode, with attributes and text given in between.
 */
#pragma once

#include <string>

#include "runtime/core/Object.h"

namespace xmlmapper {

// Builds an element tree node by node.
class IHierarchicalStreamWriter : public runtime::Object {
 public:
  virtual void startNode(const std::string& name) = 0;
  virtual void addAttribute(const std::string& name, const std::string& value) = 0;
  virtual void setValue(const std::string& text) = 0;
  virtual void endNode() = 0;
  virtual void flush() = 0;
  virtual void close() = 0;
  virtual IHierarchicalStreamWriter* underlyingWriter() = 0;
};

}  // namespace xmlmapper
