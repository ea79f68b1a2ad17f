#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::media {

// The whole content of a local file, or nothing when it cannot be read. A stand-in until sounds
// load through the platform's file layer.
std::optional<std::vector<uint8_t>> readFileBytes(const std::string& path);

}  // namespace platform::media
