#pragma once

#include <cstdint>

#include "runtime/formats/XML.h"

namespace platform::app {

class System {
 public:
  // Bytes of memory the process holds (its resident set).
  static uint64_t totalMemory();
  // Frees a document now rather than when its last handle goes; `node` is left empty.
  static void disposeXML(runtime::XML& node);
};

}  // namespace platform::app
