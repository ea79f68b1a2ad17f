#pragma once

#include "bones/objects/SkeletonData.h"
#include "runtime/formats/XML.h"

namespace bones::objects {

// Reads skeleton XML of the older versions "1.5" to "2.2" into the same model.
runtime::Ref<SkeletonData> parseOldXMLData(const runtime::XML& rawData);

}  // namespace bones::objects
