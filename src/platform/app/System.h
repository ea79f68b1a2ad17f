#pragma once

#include <cstdint>

namespace platform::app {

class System {
 public:
  // Bytes of memory the process holds (its resident set).
  static uint64_t totalMemory();
};

}  // namespace platform::app
