/*
 * Lets a bone drop its two transforms while its name stays.
 */
#include "bones/objects/BoneData.h"

namespace bones::objects {

void BoneData::dispose() {
  global = nullptr;
  transform = nullptr;
}

}  // namespace bones::objects
