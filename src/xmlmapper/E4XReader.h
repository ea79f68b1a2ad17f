#pragma once

#include <vector>

#include "runtime/formats/XMLList.h"
#include "xmlmapper/IHierarchicalStreamReader.h"

namespace xmlmapper {

// Walks a caller's element without changing it.
class E4XReader : public IHierarchicalStreamReader {
  RUNTIME_CLASS
 public:
  explicit E4XReader(runtime::Ref<runtime::XML> xml);

  IHierarchicalStreamReader* underlyingReader() override { return nullptr; }
  std::string getValue() override { return current().toString(); }
  runtime::Ref<runtime::XML> getCurrent() override { return _current; }
  void moveUp() override;
  int getAttributeCount() override;
  std::optional<std::string> getAttributeName(int) override { return std::nullopt; }
  // Raises RangeError when every child has been visited.
  void moveDown() override;
  std::optional<std::string> getNodeName() override;
  std::string getAttribute(const std::string& name) override { return current().attribute(name); }
  void close() override {}
  bool hasMoreChildren() override { return _pointers.back().next < getChildCount(); }

 private:
  // One level of the walk from the root down to the current node.
  struct Pointer {
    uint32_t next = 0;                        // the next child to visit
    runtime::Ref<runtime::XMLList> children;  // listed once per level, so a walk is linear
  };
  runtime::XML& current() const;
  runtime::XMLList& children();
  uint32_t getChildCount() { return children().length(); }
  runtime::Ref<runtime::XML> _currentElement;
  std::vector<Pointer> _pointers;
  runtime::Ref<runtime::XML> _current;
};

}  // namespace xmlmapper
