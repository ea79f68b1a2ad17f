#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/core/ClassInfo.h"
#include "runtime/core/Value.h"

namespace runtime {

class XMLList;

// A node of an XML tree (an element or a text) with the E4X reads and edits the system uses.
// An XML object is a handle: the tree is one reference-counted document shared by all handles
// into it, so a child keeps its document alive. Parsing follows the E4X defaults: comments and
// processing instructions are dropped, text is trimmed and white-space-only text is dropped.
class XML : public Object {
  RUNTIME_CLASS

 public:
  using Document = std::shared_ptr<pugi::xml_document>;

  XML(Document doc, pugi::xml_node node) : doc_(std::move(doc)), node_(node) {}

  // One element, or one text node for markup without elements ("" gives an empty text).
  // Malformed markup raises TypeError with the parser's error id; elements nested deeper than
  // kMaxDepth raise Error 1023, as JSON and AMF 3 do.
  static constexpr int kMaxDepth = 1000;
  static Ref<XML> parse(std::string_view text);
  // The same from bytes in UTF-8 or, with a byte-order mark, UTF-16 or UTF-32.
  static Ref<XML> parse(std::span<const uint8_t> bytes);

  // "element" or "text".
  std::string nodeKind() const;
  // The element's name as written ("" for a text) and the part after any prefix.
  std::string name() const;
  std::string localName() const;
  // Renames an element; a text has no name to change.
  void setName(std::string_view name);
  void setLocalName(std::string_view name) { setName(name); }
  // The parent element; null at the root.
  Ref<XML> parent() const;
  // The place among the parent's child nodes; -1 at the root.
  int childIndex() const;

  // All child nodes in document order.
  Ref<XMLList> children() const;
  // The child elements named `name` in document order; "*" gives every child node.
  Ref<XMLList> child(std::string_view name) const;
  // The child elements named `name`; "*" gives every child element.
  Ref<XMLList> elements(std::string_view name = "*") const;

  // The attribute's text, "" when the element has no such attribute.
  std::string attribute(std::string_view name) const;
  bool hasAttribute(std::string_view name) const;
  // Name and text of each attribute in document order.
  std::vector<std::pair<std::string, std::string>> attributes() const;
  // Creates or replaces an attribute of an element.
  void setAttribute(std::string_view name, std::string_view value);

  // Adds an XML node, each node of an XMLList, or any other value as a text node, as the last
  // child of an element (a text takes no children). A node of another document is copied in
  // and the appended handle then stands for the copy, so it can be edited in place.
  Ref<XML> appendChild(const Value& child);

  // A deep copy in a document of its own.
  Ref<XML> copy() const;
  // Lets go of the shared tree at once: this handle keeps only its kind and name (no attributes,
  // no children), and the tree is freed unless another handle still holds it.
  void dispose();
  // Same kind, name, attributes (in any order), text and children.
  bool equals(const XML& other) const;
  bool sameNode(const XML& other) const { return node_ == other.node_; }

  // True for a text, and for an element without child elements.
  bool hasSimpleContent() const;
  bool hasComplexContent() const { return !hasSimpleContent(); }
  // Simple content gives its text, anything else its markup.
  std::string toString() const override;
  // Markup, pretty-printed with an indent of two spaces per level. The indent stops growing at
  // kMaxIndentLevels, so the text stays linear in the size of the tree however deep it is.
  static constexpr int kMaxIndentLevels = 64;
  std::string toXMLString() const;

 private:
  static Ref<XML> load(const void* data, size_t size, pugi::xml_encoding encoding,
                       std::string_view text);
  Ref<XMLList> select(std::string_view name, bool elementsOnly) const;
  void adopt(XML& child);

  Document doc_;
  pugi::xml_node node_;
};

}  // namespace runtime
