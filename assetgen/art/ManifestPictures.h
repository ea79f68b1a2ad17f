#pragma once

#include <map>
#include <string>
#include <vector>

#include "art/ShapeRegistry.h"
#include "core/Manifest.h"
#include "core/Picture.h"

namespace assetgen::art {

// Turns manifest lines into pictures, grouped by atlas. Fields: w, h, shape (a registry name),
// atlas (default `defaultAtlas`), trim=0 for a picture the atlas must store whole, and for a
// frame sequence frames=N (names are the entry's name followed by the frame number, zero-padded
// to `digits`, default 4, counting from 1).
std::map<std::string, std::vector<Picture>> picturesByAtlas(const Manifest& manifest,
                                                            const ShapeRegistry& shapes,
                                                            const std::string& defaultAtlas);

}  // namespace assetgen::art
