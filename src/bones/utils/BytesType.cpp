/*
 * Tells a file format from the signature in the first four bytes of a buffer, falling through to a
 * default result when no signature matches.
 */
#include "bones/utils/BytesType.h"

namespace bones::utils {

std::string BytesType::getType(const runtime::Ref<runtime::ByteArray>& bytes) {
  const uint8_t b0 = bytes->get(0), b1 = bytes->get(1), b2 = bytes->get(2), b3 = bytes->get(3);
  if (b1 == 'W' && b2 == 'S' && (b0 == 'F' || b0 == 'C' || b0 == 'Z')) return SWF;
  if (b0 == 0x89 && b1 == 'P' && b2 == 'N' && b3 == 'G') return PNG;
  if (b0 == 0xFF) return JPG;
  if (b0 == 'A' && b1 == 'T' && b2 == 'F') return ATF;
  if (b0 == 'P' && b1 == 'K') return ZIP;
  return "";
}

}  // namespace bones::utils
