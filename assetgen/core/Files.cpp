/*
 * Moves whole files between memory and disk as raw bytes. Both writeFile overloads join folder and
 * relative path and pass a pointer and length to writeBytes, which creates the folders and detects
 * failure for both.
 */
#include "core/Files.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assetgen {

namespace {

void writeBytes(const std::filesystem::path& path, const char* data, size_t size) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data, std::streamsize(size));
  // Closing flushes the buffer, so an error that appears only then still shows in the stream state
  // tested next.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void writeFile(const std::filesystem::path& outDir, const std::string& relPath,
               const std::vector<uint8_t>& bytes) {
  writeBytes(outDir / relPath, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void writeFile(const std::filesystem::path& outDir, const std::string& relPath,
               const std::string& text) {
  writeBytes(outDir / relPath, text.data(), text.size());
}

std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  // An empty file sets failbit on `text`, but str() still returns an empty string.
  text << in.rdbuf();
  return text.str();
}

}  // namespace assetgen
