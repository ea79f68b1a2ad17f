#pragma once

#include <filesystem>

namespace assetgen::check {

// Renders every region of an atlas on a grid, each outlined over a checkerboard and named, so a
// reviewer sees at a glance what each picture looks like. Writes <sheetPath> (PNG).
void writeContactSheet(const std::filesystem::path& atlasXml,
                       const std::filesystem::path& sheetPath);

}  // namespace assetgen::check
