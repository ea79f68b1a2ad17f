#pragma once

#include <optional>
#include <string>

#include "runtime/formats/XML.h"

namespace xmlmapper {

// Pull reader over an element tree, one level at a time.
class IHierarchicalStreamReader : public runtime::Object {
 public:
  virtual runtime::Ref<runtime::XML> getCurrent() = 0;
  virtual bool hasMoreChildren() = 0;
  virtual void moveDown() = 0;
  virtual void moveUp() = 0;
  // No name for a text node.
  virtual std::optional<std::string> getNodeName() = 0;
  virtual std::string getValue() = 0;
  virtual std::string getAttribute(const std::string& name) = 0;
  virtual int getAttributeCount() = 0;
  virtual std::optional<std::string> getAttributeName(int index) = 0;
  virtual void close() = 0;
  virtual IHierarchicalStreamReader* underlyingReader() = 0;
};

}  // namespace xmlmapper
