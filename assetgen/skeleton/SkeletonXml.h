#pragma once

#include <pugixml.hpp>

#include <map>
#include <string>
#include <vector>

#include "core/Atlas.h"
#include "skeleton/ArmatureModel.h"

namespace assetgen::skeleton {

// Our skeleton data (format version 2.3) for the armatures. Every transform carries all its
// attributes (an absent scale would read as 0), every clip and timeline its scale, every frame
// an explicit colour when it is not fully opaque, and every part a timeline in every clip.
void writeSkeletonXml(pugi::xml_document& document, const std::string& name,
                      const std::vector<ArmatureDef>& armatures);

// The package's texture atlas data: root name and integer regions.
void writeAtlasXml(pugi::xml_document& document, const std::string& name,
                   const std::vector<AtlasRegion>& regions);

}  // namespace assetgen::skeleton
