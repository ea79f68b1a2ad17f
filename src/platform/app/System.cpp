#include "platform/app/System.h"

#include <unistd.h>

#include <fstream>

namespace platform::app {

uint64_t System::totalMemory() {
  // The second field of statm is the resident set in pages.
  std::ifstream statm("/proc/self/statm");
  uint64_t size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  return resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

void System::disposeXML(runtime::XML& node) {
  node.dispose();
}

}  // namespace platform::app
