#include "xmlmapper/E4XReader.h"

#include "runtime/core/Error.h"
#include "runtime/formats/XMLList.h"

namespace xmlmapper {

E4XReader::E4XReader(runtime::Ref<runtime::XML> xml)
    : _currentElement(xml), _pointers{0}, _current(xml) {}

runtime::XML& E4XReader::current() const {
  if (!_currentElement) runtime::throwNullReference();
  return *_currentElement;
}

uint32_t E4XReader::getChildCount() const {
  return current().children()->length();
}

void E4XReader::moveDown() {
  uint32_t& visited = _pointers.back();
  auto child = current().children()->at(visited);
  if (!child)
    runtime::raise<runtime::RangeError>("Error #1125: The index " + std::to_string(visited) +
                                            " is out of range " + std::to_string(getChildCount()) +
                                            ".",
                                        1125);
  ++visited;
  _pointers.push_back(0);
  _current = child;
  _currentElement = _current;
}

void E4XReader::moveUp() {
  _current = current().parent();
  _pointers.pop_back();
  if (_pointers.empty()) _pointers.push_back(0);
  _currentElement = _current;
}

int E4XReader::getAttributeCount() {
  return static_cast<int>(current().attributes().size());
}

std::optional<std::string> E4XReader::getNodeName() {
  if (current().nodeKind() != "element") return std::nullopt;
  return current().name();
}

RUNTIME_DEFINE_CLASS(E4XReader, "xmlmapper::E4XReader", c.base<runtime::Object>())

}  // namespace xmlmapper
