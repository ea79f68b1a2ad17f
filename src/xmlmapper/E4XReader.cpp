/*
 * Walks an XML tree with a stack of levels, each holding its child list and the index of the next
 * child. moveDown pushes a level and moveUp pops it, so calls must be paired for the parent to
 * resume at its next child.
 */
#include "xmlmapper/E4XReader.h"

#include "runtime/core/Error.h"
#include "runtime/formats/XMLList.h"

namespace xmlmapper {

E4XReader::E4XReader(runtime::Ref<runtime::XML> xml)
    : _currentElement(xml), _pointers(1), _current(xml) {}

runtime::XML& E4XReader::current() const {
  if (!_currentElement) runtime::throwNullReference();
  return *_currentElement;
}

runtime::XMLList& E4XReader::children() {
  Pointer& level = _pointers.back();
  if (!level.children) level.children = current().children();
  return *level.children;
}

void E4XReader::moveDown() {
  auto child = children().at(_pointers.back().next);
  // This reference points into _pointers, so it must be used before emplace_back, which may move
  // the levels.
  uint32_t& visited = _pointers.back().next;
  // With two children, a third call finds index 2 and raises, leaving the position unchanged.
  if (!child)
    runtime::raise<runtime::RangeError>("Error #1125: The index " + std::to_string(visited) +
                                            " is out of range " + std::to_string(getChildCount()) +
                                            ".",
                                        1125);
  ++visited;
  _pointers.emplace_back();
  _current = child;
  _currentElement = _current;
}

void E4XReader::moveUp() {
  _current = current().parent();
  _pointers.pop_back();
  // Moving above the starting element must still leave one level, because the other methods read
  // _pointers.back().
  if (_pointers.empty()) _pointers.emplace_back();
  _currentElement = _current;
}

int E4XReader::getAttributeCount() {
  return static_cast<int>(current().attributes().size());
}

std::optional<std::string> E4XReader::getNodeName() {
  // Text and comment nodes have no element name.
  if (current().nodeKind() != "element") return std::nullopt;
  return current().name();
}

RUNTIME_DEFINE_CLASS(E4XReader, "xmlmapper::E4XReader", c.base<runtime::Object>())

}  // namespace xmlmapper
