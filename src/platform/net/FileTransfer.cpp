#include "platform/net/FileTransfer.h"

#include <fstream>
#include <optional>
#include <vector>

#include "platform/fs/Deferred.h"

namespace platform::net {

FileTransfer::FileTransfer(URLConnection& connection, runtime::Ref<fs::File> file, std::string url)
    : Transfer(connection), file_(std::move(file)), url_(std::move(url)) {}

namespace {

// The whole file in one read of its size (a queue of loads reads many small files).
std::optional<std::vector<uint8_t>> readAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in.is_open()) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0 || !in.seekg(0)) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  if (in.bad()) return std::nullopt;
  bytes.resize(static_cast<size_t>(in.gcount()));  // a file cut short meanwhile
  return bytes;
}

}  // namespace

void FileTransfer::begin() {
  fs::Deferred::post([self = runtime::Ref<FileTransfer>(this)] { self->run(); });
}

void FileTransfer::run() {
  if (cancelled()) return;
  if (!file_) return reportFailed(loadErrorText(2032, url_), 2032);
  // The start refused links that lead out; one changed since then reads as missing.
  std::optional<std::filesystem::path> path = file_->realPath();
  std::error_code ec;
  const std::filesystem::file_status status =
      path ? std::filesystem::status(*path, ec) : std::filesystem::file_status();
  if (!path || !std::filesystem::exists(status) || std::filesystem::is_directory(status))
    return reportFailed(loadErrorText(2035, url_), 2035);
  std::optional<std::vector<uint8_t>> bytes = readAll(*path);
  if (!bytes) return reportFailed(loadErrorText(2032, url_), 2032);
  if (!reportOpened()) return;
  if (!reportReceived(*bytes, static_cast<double>(bytes->size()))) return;
  reportCompleted();
}

}  // namespace platform::net
