/*
 * Tests a string against the three horizontal names, comparing characters, not pointers.
 */
#include "engine/utils/HAlign.h"

namespace engine::utils {

bool HAlign::isValid(std::string_view value) {
  for (const char* name : {LEFT, CENTER, RIGHT}) {
    if (value == name) return true;
  }
  return false;
}

}  // namespace engine::utils
