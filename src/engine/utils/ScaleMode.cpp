/*
 * Tests a string against the three scale mode names by their characters.
 */
#include "engine/utils/ScaleMode.h"

namespace engine::utils {

bool ScaleMode::isValid(std::string_view value) {
  for (const char* name : {NONE, NO_BORDER, SHOW_ALL}) {
    if (value == name) return true;
  }
  return false;
}

}  // namespace engine::utils
