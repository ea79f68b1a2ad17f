#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/Picture.h"

namespace assetgen::character {

// Assembles the patient from a character set the way the game places the parts (gaze at the
// centre), in several expressions side by side, and writes the picture for review.
void writeFacePreview(const std::filesystem::path& file, const std::vector<Picture>& set,
                      const std::string& character);

}  // namespace assetgen::character
