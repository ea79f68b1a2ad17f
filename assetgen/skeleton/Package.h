#pragma once

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "bones/objects/SkeletonData.h"

namespace assetgen::skeleton {

// An armature and the clips the game plays on it, with the play count each clip must carry.
struct RequiredArmature {
  std::string name;
  std::vector<std::string> clips;
  int loop;
};

// The skeleton package: the atlas image followed by the atlas and skeleton data, written by the
// game's own package writer (the data travel in their object form).
std::vector<uint8_t> writePackage(const pugi::xml_document& skeleton,
                                  const pugi::xml_document& atlas, const std::vector<uint8_t>& png);

// Reads the package back through the game's reader and fails, naming what is wrong, unless every
// required armature and clip is there with its play count, no fade-in and a length, and every
// display's texture is a region of the atlas. Returns the skeleton data it read.
runtime::Ref<bones::objects::SkeletonData> checkPackage(
    const std::vector<uint8_t>& package, const std::vector<RequiredArmature>& required);

}  // namespace assetgen::skeleton
