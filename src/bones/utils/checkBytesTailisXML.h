#pragma once

#include "runtime/formats/ByteArray.h"

namespace bones::utils {

// True when the tail looks like the end of XML text: one of the last 20 bytes is ">" and, for
// the last such ">", one of the up to 20 bytes before it is "<". Reads at most 40 bytes.
bool checkBytesTailisXML(const runtime::ByteArray& bytes);

}  // namespace bones::utils
