/*
 * Turns markup into a pugixml document and gives out handles that read, edit, compare and print
 * its nodes. Both parse overloads end in load, which maps parser failures to runtime errors,
 * checks the depth and the number of top-level nodes, and makes the first handle. A handle pairs a
 * node with a shared reference to its document, so the two members must change together, and an
 * edit through one handle shows through the others on that tree. Printing, comparing and measuring
 * depth use loops, not recursion.
 */
#include "runtime/formats/XML.h"

#include <algorithm>
#include <iterator>

#include "runtime/core/ClassInfo.h"
#include "runtime/core/Error.h"
#include "runtime/formats/XMLList.h"

namespace runtime {

namespace {

// E4X defaults: comments and processing instructions ignored, text trimmed. A fragment may hold
// any number of top-level nodes; more than one is refused afterwards, as E4X does.
constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_trim_pcdata | pugi::parse_fragment;
constexpr int kIndent = 2;

bool isText(pugi::xml_node n) {
  return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata;
}

size_t skipPast(std::string_view s, size_t from, std::string_view end) {
  size_t at = s.find(end, from);
  return at == std::string_view::npos ? s.size() : at + end.size();
}

// The element still open at the end of `prefix`, a well-formed start of a document.
std::string innermostOpenElement(std::string_view prefix) {
  std::vector<std::string_view> open;
  auto nameAt = [&](size_t i) {
    size_t end = prefix.find_first_of(" \t\r\n/>", i);
    return prefix.substr(i, (end == std::string_view::npos ? prefix.size() : end) - i);
  };
  for (size_t i = prefix.find('<'); i < prefix.size(); i = prefix.find('<', i)) {
    std::string_view rest = prefix.substr(i);
    // The comment and CDATA openings are tested before the shorter declaration opening they begin
    // with, so angle brackets inside them do not touch the stack.
    if (rest.starts_with("<!--")) {
      i = skipPast(prefix, i, "-->");
    } else if (rest.starts_with("<![CDATA[")) {
      i = skipPast(prefix, i, "]]>");
    } else if (rest.starts_with("<?")) {
      i = skipPast(prefix, i, "?>");
    } else if (rest.starts_with("<!")) {
      i = skipPast(prefix, i, ">");
    } else if (rest.starts_with("</")) {
      i = prefix.find('>', i);
      if (i == std::string_view::npos) break;  // the end tag the parser stopped in
      if (!open.empty()) open.pop_back();
    } else {
      std::string_view name = nameAt(i + 1);
      // An angle bracket inside a quoted attribute value does not end the tag, and the other kind
      // of quote within that value is plain text.
      char quote = 0;
      size_t j = i + 1;
      for (; j < prefix.size() && (quote || prefix[j] != '>'); ++j)
        if (prefix[j] == '"' || prefix[j] == '\'')
          quote = quote == prefix[j] ? 0 : quote ? quote : prefix[j];
      // A tag cut off by the end of the prefix counts as open; one ending in a slash opens
      // nothing. After start tags a and b and a self-closed c, b is returned.
      if (j >= prefix.size() || prefix[j - 1] != '/') open.push_back(name);
      i = j + 1;
    }
  }
  return open.empty() ? std::string() : std::string(open.back());
}

[[noreturn]] void throwParseError(const pugi::xml_parse_result& r, std::string_view text) {
  switch (r.status) {
    case pugi::status_out_of_memory:
      throw std::bad_alloc();
    case pugi::status_bad_pi:
      raise<TypeError>("XML parser failure: Unterminated processing instruction.", 1097);
    case pugi::status_bad_comment:
      raise<TypeError>("XML parser failure: Unterminated comment.", 1094);
    case pugi::status_bad_cdata:
      raise<TypeError>("XML parser failure: Unterminated CDATA section.", 1091);
    case pugi::status_bad_doctype:
      raise<TypeError>("XML parser failure: Unterminated DOCTYPE declaration.", 1093);
    case pugi::status_bad_attribute:
      raise<TypeError>("XML parser failure: Unterminated attribute.", 1095);
    case pugi::status_end_element_mismatch: {
      // The offset is that of the last character the parser read.
      size_t end = std::min(static_cast<size_t>(std::max<ptrdiff_t>(r.offset + 1, 0)), text.size());
      // When load gets no text, the prefix is empty, no name is found and the general error 1090
      // follows.
      std::string name = innermostOpenElement(text.substr(0, end));
      if (!name.empty())
        raise<TypeError>("The element type \"" + name +
                             "\" must be terminated by the matching end-tag \"</" + name + ">\".",
                         1085);
      break;
    }
    default:
      break;
  }
  raise<TypeError>("XML parser failure: element is malformed.", 1090);
}

// The entity a character is written as in text or in an attribute value; null for itself.
const char* entityFor(char c, bool attribute) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return attribute ? nullptr : "&gt;";
    case '"':
      return attribute ? "&quot;" : nullptr;
    // An XML reader turns literal line breaks and tabs in attribute values into spaces, so they
    // are written as character references.
    case '\n':
      return attribute ? "&#xA;" : nullptr;
    case '\r':
      return attribute ? "&#xD;" : nullptr;
    case '\t':
      return attribute ? "&#x9;" : nullptr;
    default:
      return nullptr;
  }
}

void appendEscaped(std::string& out, std::string_view s, bool attribute) {
  for (char c : s) {
    if (const char* entity = entityFor(c, attribute))
      out += entity;
    else
      out += c;
  }
}

// For " a b " the first kept index is 1 and the last is 3, leaving 3 - 1 + 1 = 3 characters. Blank
// input returns early, so the second search finds something.
std::string_view trimmed(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

void appendStartTag(std::string& out, pugi::xml_node n) {
  out += '<';
  out += n.name();
  for (pugi::xml_attribute a : n.attributes()) {
    out += ' ';
    out += a.name();
    out += "=\"";
    appendEscaped(out, a.value(), true);
    out += '"';
  }
}

// E4X pretty printing: an element whose only child is a text stays on one line; otherwise each
// child goes on a line of its own, indented one step further (up to the indent cap). Iterative,
// so depth is no limit.
std::string markupOf(pugi::xml_node root) {
  struct Item {
    pugi::xml_node node;
    int indent;
    bool newline;
    bool closing;
  };
  std::string out;
  std::vector<Item> stack{{root, 0, false, false}};
  while (!stack.empty()) {
    Item item = stack.back();
    stack.pop_back();
    if (item.newline) {
      out += '\n';
      out.append(item.indent, ' ');
    }
    pugi::xml_node n = item.node;
    if (item.closing) {
      out += "</";
      out += n.name();
      out += '>';
    } else if (n.type() == pugi::node_pcdata) {
      // Plain text is trimmed and escaped; CDATA below is written as stored.
      appendEscaped(out, trimmed(n.value()), false);
    } else if (n.type() == pugi::node_cdata) {
      out += "<![CDATA[";
      out += n.value();
      out += "]]>";
    } else if (n.type() == pugi::node_element) {
      appendStartTag(out, n);
      pugi::xml_node first = n.first_child();
      if (!first) {
        out += "/>";
        continue;
      }
      out += '>';
      bool indentChildren = first.next_sibling() || !isText(first);
      // The stack is last in, first out: the end tag goes in first and the children from last to
      // first, so they come off in document order with the end tag after them.
      stack.push_back({n, item.indent, indentChildren, true});
      // With a step of 2 and a cap of 64 levels, the indent grows 0, 2, 4 up to 128 and stays
      // there.
      int childIndent =
          indentChildren ? std::min(item.indent + kIndent, XML::kMaxIndentLevels * kIndent) : 0;
      for (pugi::xml_node c = n.last_child(); c; c = c.previous_sibling())
        stack.push_back({c, childIndent, indentChildren, false});
    }
  }
  return out;
}

// Compares two nodes without their descendants. A text and a CDATA section with the same
// characters differ, because their types do.
bool shallowEqual(pugi::xml_node a, pugi::xml_node b) {
  if (a.type() != b.type()) return false;
  if (isText(a)) return std::string_view(a.value()) == b.value();
  if (std::string_view(a.name()) != b.name()) return false;
  if (std::distance(a.attributes_begin(), a.attributes_end()) !=
      std::distance(b.attributes_begin(), b.attributes_end()))
    return false;
  for (pugi::xml_attribute attr : a.attributes()) {
    pugi::xml_attribute other = b.attribute(attr.name());
    if (!other || std::string_view(attr.value()) != other.value()) return false;
  }
  // The child counts must match here, since equals walks both child lists with a single end test.
  return std::distance(a.begin(), a.end()) == std::distance(b.begin(), b.end());
}

// The deepest element nesting below `doc`, counted without recursion.
int depthOf(const pugi::xml_document& doc) {
  // The depth of n starts at 0 for top-level nodes, hence the + 1 below. Three nested elements
  // with nothing inside give 3; an empty document gives 0.
  int depth = 0, deepest = 0;
  pugi::xml_node n = doc.first_child();
  while (n) {
    deepest = std::max(deepest, depth + 1);
    if (n.first_child()) {
      n = n.first_child();
      ++depth;
      continue;
    }
    // Climbs out of finished subtrees until a node has a next sibling; reaching the document ends
    // the walk.
    while (n && !n.next_sibling() && n != doc) {
      n = n.parent();
      --depth;
    }
    if (n && n != doc)
      n = n.next_sibling();
    else
      break;
  }
  return deepest;
}

}  // namespace

// The parser copies the bytes, so data need not outlive the call. The text argument serves only to
// name an element in an error.
Ref<XML> XML::load(const void* data, size_t size, pugi::xml_encoding encoding,
                   std::string_view text) {
  auto doc = std::make_shared<pugi::xml_document>();
  pugi::xml_parse_result result = doc->load_buffer(data, size, kParseOptions, encoding);
  if (!result) throwParseError(result, text);
  if (depthOf(*doc) > kMaxDepth) raise<Error>("Stack overflow occurred.", 1023);
  auto count = std::distance(doc->begin(), doc->end());
  if (count > 1)
    raise<TypeError>("The markup in the document following the root element must be well-formed.",
                     1088);
  // Markup without nodes gets an empty text, so the handle has a real node behind it. Moving doc
  // in the next step moves the pointer, not the document, so node stays valid.
  pugi::xml_node node = count ? doc->first_child() : doc->append_child(pugi::node_pcdata);
  return make<XML>(std::move(doc), node);
}

Ref<XML> XML::parse(std::string_view text) {
  return load(text.data(), text.size(), pugi::encoding_utf8, text);
}

Ref<XML> XML::parse(std::span<const uint8_t> bytes) {
  auto text = std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (text.starts_with("\xEF\xBB\xBF")) return parse(text.substr(3));
  // UTF-16 marks and the little-endian UTF-32 mark start with 0xFE or 0xFF, the big-endian UTF-32
  // mark with zeros. A zero in the first two bytes also reveals unmarked UTF-16, where a less-than
  // sign is 3C 00 or 00 3C.
  bool wide = bytes.size() >= 2 && (bytes[0] == 0 || bytes[1] == 0 || bytes[0] >= 0xFE);
  if (!wide) return parse(text);
  // Other encodings are converted by the parser; an error then names no element.
  return load(bytes.data(), bytes.size(), pugi::encoding_auto, {});
}

std::string XML::nodeKind() const {
  return isText(node_) ? "text" : "element";
}

std::string XML::name() const {
  return node_.type() == pugi::node_element ? node_.name() : "";
}

std::string XML::localName() const {
  std::string n = name();
  // "ns:item" has its colon at index 2 and gives "item"; a name without a colon is returned whole.
  size_t colon = n.find(':');
  return colon == std::string::npos ? n : n.substr(colon + 1);
}

void XML::setName(std::string_view name) {
  // The string copy supplies the terminating zero that pugixml needs and a string_view does not
  // promise.
  if (node_.type() == pugi::node_element) node_.set_name(std::string(name).c_str());
}

Ref<XML> XML::parent() const {
  // A root's parent is the document node, which is not an element and so is reported as null. Each
  // call makes a new handle; use sameNode to compare nodes.
  pugi::xml_node p = node_.parent();
  return p.type() == pugi::node_element ? make<XML>(doc_, p) : nullptr;
}

int XML::childIndex() const {
  if (node_.parent().type() != pugi::node_element) return -1;
  int i = 0;
  for (pugi::xml_node c = node_.previous_sibling(); c; c = c.previous_sibling()) ++i;
  return i;
}

Ref<XMLList> XML::select(std::string_view name, bool elementsOnly) const {
  auto list = make<XMLList>();
  for (pugi::xml_node c : node_.children()) {
    bool element = c.type() == pugi::node_element;
    // With "*" the flag decides whether texts are included. With a name only elements match, so
    // child and elements agree. Names are compared as written, prefix included.
    if (name == "*" ? (element || !elementsOnly) : (element && name == c.name()))
      list->append(make<XML>(doc_, c));
  }
  return list;
}

Ref<XMLList> XML::children() const {
  return select("*", false);
}
Ref<XMLList> XML::child(std::string_view name) const {
  return select(name, false);
}
Ref<XMLList> XML::elements(std::string_view name) const {
  return select(name, true);
}

std::string XML::attribute(std::string_view name) const {
  // A missing attribute reads as an empty string here; hasAttribute tells it apart from an empty
  // value.
  return node_.attribute(std::string(name).c_str()).value();
}

bool XML::hasAttribute(std::string_view name) const {
  return static_cast<bool>(node_.attribute(std::string(name).c_str()));
}

std::vector<std::pair<std::string, std::string>> XML::attributes() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (pugi::xml_attribute a : node_.attributes()) out.emplace_back(a.name(), a.value());
  return out;
}

void XML::setAttribute(std::string_view name, std::string_view value) {
  if (node_.type() != pugi::node_element) return;
  std::string key(name);
  pugi::xml_attribute a = node_.attribute(key.c_str());
  if (!a) a = node_.append_attribute(key.c_str());
  a.set_value(std::string(value).c_str());
}

// Puts the child's node last under this one. A move keeps the node itself, so other handles to it
// follow; a copy leaves the original in its old tree.
void XML::adopt(XML& child) {
  if (child.doc_ == doc_) {
    // Within one document the node moves; it cannot move into itself or its own subtree.
    if (!node_.append_move(child.node_))
      raise<TypeError>("Illegal cyclical loop between nodes.", 1118);
    return;
  }
  // The node is copied before doc_ changes, because dropping the last reference to the old
  // document would free the source of the copy.
  child.node_ = node_.append_copy(child.node_);
  child.doc_ = doc_;
}

Ref<XML> XML::appendChild(const Value& child) {
  if (node_.type() == pugi::node_element) {
    // Lists and nodes are recognised first, since the last branch turns what remains into text. An
    // error part-way through a list leaves the earlier items appended.
    if (auto* list = child.as<XMLList>()) {
      std::vector<Ref<XML>> items = list->items();
      for (const Ref<XML>& item : items) adopt(*item);
    } else if (auto* node = child.as<XML>()) {
      adopt(*node);
    } else {
      node_.append_child(pugi::node_pcdata).set_value(child.toString().c_str());
    }
  }
  return Ref<XML>(this);
}

Ref<XML> XML::copy() const {
  auto doc = std::make_shared<pugi::xml_document>();
  // Only this node and its descendants are copied, so the result is a root: parent() gives null
  // and childIndex() gives -1.
  pugi::xml_node node = doc->append_copy(node_);
  return make<XML>(std::move(doc), node);
}

void XML::dispose() {
  auto doc = std::make_shared<pugi::xml_document>();
  // The replacement is finished before doc_ is reassigned, since the old name lies in the old
  // document, which that step may free.
  pugi::xml_node node = doc->append_child(node_.type());
  node.set_name(node_.name());
  doc_ = std::move(doc);
  node_ = node;
}

bool XML::equals(const XML& other) const {
  std::vector<std::pair<pugi::xml_node, pugi::xml_node>> pending{{node_, other.node_}};
  while (!pending.empty()) {
    auto [a, b] = pending.back();
    pending.pop_back();
    if (!shallowEqual(a, b)) return false;
    // Testing x alone is enough: shallowEqual has just found equal child counts, so y lasts as
    // long as x.
    for (pugi::xml_node x = a.first_child(), y = b.first_child(); x;
         x = x.next_sibling(), y = y.next_sibling())
      pending.emplace_back(x, y);
  }
  return true;
}

bool XML::hasSimpleContent() const {
  for (pugi::xml_node c : node_.children())
    if (c.type() == pugi::node_element) return false;
  return true;
}

std::string XML::toString() const {
  // A text has no children, so the loop below would give "" for it.
  if (isText(node_)) return node_.value();
  if (!hasSimpleContent()) return toXMLString();
  std::string text;
  for (pugi::xml_node c : node_.children()) text += c.value();
  return text;
}

std::string XML::toXMLString() const {
  return markupOf(node_);
}

RUNTIME_DEFINE_CLASS(XML, "XML",
                     c.base<Object>()
                         .method("nodeKind", &XML::nodeKind)
                         .method("name", &XML::name)
                         .method("localName", &XML::localName)
                         .method("parent", &XML::parent)
                         .method("childIndex", &XML::childIndex)
                         .method("children", &XML::children)
                         .method("hasSimpleContent", &XML::hasSimpleContent)
                         .method("hasComplexContent", &XML::hasComplexContent)
                         .method("copy", &XML::copy)
                         .method("appendChild", &XML::appendChild)
                         .method("toString", &XML::toString)
                         .method("toXMLString", &XML::toXMLString))

}  // namespace runtime
