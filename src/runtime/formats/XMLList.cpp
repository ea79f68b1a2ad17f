/*
 * Holds node handles in order and answers the XML queries for all of them at once. The queries run
 * through collect, which asks each item and joins the answers into a new list, leaving this one
 * unchanged. Property reads treat index names as positions in the list and pass other names to
 * Object. The items are shared handles, so editing one edits the tree it came from.
 */
#include "runtime/formats/XMLList.h"

#include "runtime/core/Array.h"
#include "runtime/core/ClassInfo.h"

namespace runtime {

// Results follow item order, then document order within an item. Duplicates are kept: an item
// listed twice contributes its results twice.
template <class Query>
Ref<XMLList> XMLList::collect(Query query) const {
  auto out = make<XMLList>();
  for (const Ref<XML>& item : items_) {
    Ref<XMLList> found = query(*item);
    for (const Ref<XML>& node : found->items()) out->append(node);
  }
  return out;
}

Ref<XMLList> XMLList::children() const {
  return collect([](const XML& x) { return x.children(); });
}

Ref<XMLList> XMLList::child(std::string_view name) const {
  return collect([name](const XML& x) { return x.child(name); });
}

Ref<XMLList> XMLList::elements(std::string_view name) const {
  return collect([name](const XML& x) { return x.elements(name); });
}

std::string XMLList::attribute(std::string_view name) const {
  std::string text;
  for (const Ref<XML>& item : items_) text += item->attribute(name);
  return text;
}

bool XMLList::hasSimpleContent() const {
  // A single item answers for itself, so one element holding only text is simple, while two such
  // elements are not. An empty list is simple and prints as "".
  if (items_.size() == 1) return items_[0]->hasSimpleContent();
  for (const Ref<XML>& item : items_)
    if (item->nodeKind() == "element") return false;
  return true;
}

std::string XMLList::toString() const {
  if (!hasSimpleContent()) return toXMLString();
  std::string text;
  for (const Ref<XML>& item : items_) text += item->toString();
  return text;
}

std::string XMLList::toXMLString() const {
  std::string text;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (i) text += '\n';
    text += items_[i]->toXMLString();
  }
  return text;
}

Value XMLList::getProperty(std::string_view name) {
  int64_t i = Array::indexOfName(name);
  // A negative result means the name is not an index. An index past the end gives an empty Value
  // and does not fall back to Object; hasProperty draws the same line.
  if (i < 0) return Object::getProperty(name);
  return i < length() ? Value(items_[static_cast<size_t>(i)]) : Value();
}

bool XMLList::hasProperty(std::string_view name) const {
  int64_t i = Array::indexOfName(name);
  return i < 0 ? Object::hasProperty(name) : i < length();
}

RUNTIME_DEFINE_CLASS(XMLList, "XMLList",
                     c.base<Object>()
                         .method("length", &XMLList::length)
                         .method("children", &XMLList::children)
                         .method("hasSimpleContent", &XMLList::hasSimpleContent)
                         .method("toString", &XMLList::toString)
                         .method("toXMLString", &XMLList::toXMLString))

}  // namespace runtime
