/*
 * Tests a string against the three vertical names, comparing characters, not pointers.
 */
#include "engine/utils/VAlign.h"

namespace engine::utils {

bool VAlign::isValid(std::string_view value) {
  for (const char* name : {TOP, CENTER, BOTTOM}) {
    if (value == name) return true;
  }
  return false;
}

}  // namespace engine::utils
