/*
 * Walks backwards from the end of a byte array, first to a '>' and then on to a '<', both scans
 * sharing one position.
 */
#include "bones/utils/checkBytesTailisXML.h"

namespace bones::utils {

namespace {
constexpr int kScan = 20;
}

bool checkBytesTailisXML(const runtime::ByteArray& bytes) {
  uint32_t p = bytes.length();
  bool closed = false;
  for (int i = 0; i < kScan && !closed; ++i) {
    // p is unsigned, so --p at 0 would wrap to a huge index.
    if (p == 0) continue;
    closed = bytes.get(--p) == '>';
  }
  if (!closed) return false;
  for (int i = 0; i < kScan; ++i) {
    if (p == 0) return false;
    if (bytes.get(--p) == '<') return true;
  }
  return false;
}

}  // namespace bones::utils
