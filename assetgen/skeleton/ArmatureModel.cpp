/*
 * A clip's length is the frame sum of its first part's keys, or 0 without parts.
 */
#include "skeleton/ArmatureModel.h"

namespace assetgen::skeleton {

int Clip::duration() const {
  int total = 0;
  if (!keys.empty()) {
    for (const Key& key : keys.front()) total += key.duration;
  }
  return total;
}

}  // namespace assetgen::skeleton
