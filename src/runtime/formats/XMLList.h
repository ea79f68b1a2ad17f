#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/ClassInfo.h"
#include "runtime/formats/XML.h"

namespace runtime {

// An ordered list of XML nodes, as the E4X child and element queries give them.
class XMLList : public Object {
  RUNTIME_CLASS

 public:
  XMLList() = default;
  explicit XMLList(std::vector<Ref<XML>> items) : items_(std::move(items)) {}

  uint32_t length() const { return static_cast<uint32_t>(items_.size()); }
  // Null past the end.
  Ref<XML> at(uint32_t i) const { return i < items_.size() ? items_[i] : nullptr; }
  const std::vector<Ref<XML>>& items() const { return items_; }
  void append(Ref<XML> node) { items_.push_back(std::move(node)); }

  // The queries of XML applied to every item, results in order.
  Ref<XMLList> children() const;
  Ref<XMLList> child(std::string_view name) const;
  Ref<XMLList> elements(std::string_view name = "*") const;
  // The items' attribute texts joined.
  std::string attribute(std::string_view name) const;

  // True for one node with simple content, or for a list without elements.
  bool hasSimpleContent() const;
  // Simple content gives the items' texts joined, anything else their markup, one per line.
  std::string toString() const override;
  std::string toXMLString() const;

  Value getProperty(std::string_view name) override;
  bool hasProperty(std::string_view name) const override;

 private:
  template <class Query>
  Ref<XMLList> collect(Query query) const;

  std::vector<Ref<XML>> items_;
};

}  // namespace runtime
