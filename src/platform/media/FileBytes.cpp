/*
 * Reads a file's bytes through a binary stream; an empty file gives an empty vector, while a
 * failed open or read gives nothing.
 */
#include "platform/media/FileBytes.h"

#include <fstream>
#include <iterator>

namespace platform::media {

std::optional<std::vector<uint8_t>> readFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace platform::media
