#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// Writes <outDir>/<relPath>, creating its folders. Throws std::runtime_error naming the path when
// the file cannot be written.
void writeFile(const std::filesystem::path& outDir, const std::string& relPath,
               const std::vector<uint8_t>& bytes);
void writeFile(const std::filesystem::path& outDir, const std::string& relPath,
               const std::string& text);

// Reads a whole file; throws std::runtime_error naming the path when it cannot.
std::string readFile(const std::filesystem::path& path);

}  // namespace assetgen
