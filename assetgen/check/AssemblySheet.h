#pragma once

#include <filesystem>

#include "core/Manifest.h"

namespace assetgen::check {

// Puts atlas regions together the way the game's display trees do (position, pivot, scale,
// rotation from the manifest) and marks the tools' working tips, one panel per assembly, so a
// reviewer sees whether the layers line up and each tip sits on its picture's tip.
// Manifest lines: <region> set=<panel> x= y= [px= py= (pivot, px/py as fractions with pf=1)]
// [s= sx= sy= r=] [view= cx= cy= (the panel's zoom and centre, given once)]; the region name
// "tip" marks a working tip at x, y.
void writeAssemblySheet(const std::filesystem::path& textureFolder, const Manifest& assemblies,
                        const std::filesystem::path& sheetPath);

}  // namespace assetgen::check
