#pragma once

#include <vector>

#include "runtime/formats/XML.h"
#include "xmlmapper/IHierarchicalStreamWriter.h"

namespace xmlmapper {

// Writes into a caller's container: the first node started becomes the container itself.
class E4XWriter : public IHierarchicalStreamWriter {
  RUNTIME_CLASS
 public:
  // Renames the container "root_helper" until the first node is started.
  explicit E4XWriter(runtime::Ref<runtime::XML> container);

  void flush() override {}
  runtime::Ref<runtime::XML> getCurrent() const { return top(); }
  void startNode(const std::string& name) override;
  void endNode() override;
  void setValue(const std::string& text) override;
  void close() override {}
  runtime::Ref<runtime::XML> top() const;
  IHierarchicalStreamWriter* underlyingWriter() override { return nullptr; }
  // The container, and again each node that ended with the stack empty.
  const std::vector<runtime::Ref<runtime::XML>>& getTopLevelNodes() const { return _result; }
  void addAttribute(const std::string& name, const std::string& value) override;

 private:
  runtime::Ref<runtime::XML> createNode(const std::string& name);
  std::vector<runtime::Ref<runtime::XML>> _result;
  std::vector<runtime::Ref<runtime::XML>> _nodeStack;
};

}  // namespace xmlmapper
