/*
 * Dropping the pivot reference here leaves other displays' references to it intact.
 */
#include "bones/objects/DisplayData.h"

namespace bones::objects {

void DisplayData::dispose() {
  transform = nullptr;
  pivot = nullptr;
}

}  // namespace bones::objects
