#include "platform/net/FileTransfer.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/fs/Deferred.h"

namespace platform::net {

FileTransfer::FileTransfer(URLConnection& connection, runtime::Ref<fs::File> file, std::string url)
    : Transfer(connection), file_(std::move(file)), url_(std::move(url)) {}

void FileTransfer::begin() {
  fs::Deferred::post([self = runtime::Ref<FileTransfer>(this)] { self->run(); });
}

void FileTransfer::run() {
  if (cancelled()) return;
  if (!file_) return reportFailed(loadErrorText(2032, url_), 2032);
  // The start refused links that lead out; one changed since then reads as missing.
  std::optional<std::filesystem::path> path = file_->realPath();
  if (!path || !file_->exists() || file_->isDirectory())
    return reportFailed(loadErrorText(2035, url_), 2035);
  std::ifstream in(*path, std::ios::binary);
  if (!in.is_open()) return reportFailed(loadErrorText(2032, url_), 2032);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  if (!reportOpened()) return;
  if (!reportReceived(bytes, static_cast<double>(bytes.size()))) return;
  reportCompleted();
}

}  // namespace platform::net
