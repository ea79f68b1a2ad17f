/*
 * Builds an XML tree through a stack of open nodes whose top receives text, attributes and
 * children. The caller's container starts at the bottom, so a caller holding it sees the finished
 * tree.
 */
#include "xmlmapper/E4XWriter.h"

#include "runtime/core/Error.h"

namespace xmlmapper {

using runtime::Ref;
using runtime::XML;

E4XWriter::E4XWriter(Ref<XML> container) {
  if (!container) runtime::throwNullReference();
  container->setName("root_helper");
  _nodeStack.push_back(container);
  _result.push_back(container);
}

Ref<XML> E4XWriter::top() const {
  return _nodeStack.empty() ? nullptr : _nodeStack.back();
}

void E4XWriter::startNode(const std::string& name) {
  // Only an untouched container is renamed, and it is not pushed again: starting a, then b, leaves
  // two entries. Its own endNode therefore empties the stack.
  if (_nodeStack.size() == 1 && _nodeStack.back()->equals(*XML::parse("<root_helper/>"))) {
    _nodeStack.back()->setName(name);
    return;
  }
  _nodeStack.push_back(createNode(name));
}

Ref<XML> E4XWriter::createNode(const std::string& name) {
  auto node = XML::parse("<new/>");
  node->setName(name);
  // Appending makes the handle stand for the node inside the tree.
  if (auto current = getCurrent()) current->appendChild(runtime::Value(node));
  return node;
}

void E4XWriter::endNode() {
  if (_nodeStack.empty()) runtime::throwNullReference();
  Ref<XML> node = _nodeStack.back();
  _nodeStack.pop_back();
  // Nested nodes already hang in their parent; only an outermost one is recorded.
  if (_nodeStack.empty()) _result.push_back(node);
}

void E4XWriter::setValue(const std::string& text) {
  if (!top()) runtime::throwNullReference();
  // Appends, so a second call adds to the earlier text.
  top()->appendChild(runtime::Value(text));
}

void E4XWriter::addAttribute(const std::string& name, const std::string& value) {
  if (!top()) runtime::throwNullReference();
  top()->setAttribute(name, value);
}

RUNTIME_DEFINE_CLASS(E4XWriter, "xmlmapper::E4XWriter", c.base<runtime::Object>())

}  // namespace xmlmapper
