#pragma once

#include <string>

#include "platform/fs/File.h"
#include "platform/fs/FileStream.h"
#include "platform/net/URLRequest.h"
#include "platform/net/URLStream.h"
#include "runtime/core/Function.h"

namespace components {

// Copies one remote file into one local file. The whole response is received first, then
// written beside the local file and renamed over it, so a failed or cut-off download never
// touches what was there. Every download ends in exactly one of `onComplete` and `onFail`
// (both set after `load`; they arrive on a later turn). Responses over `maxBytes` fail.
class FileDownloader : public runtime::Object {
 public:
  static constexpr double DEFAULT_MAX_BYTES = 4 * 1024 * 1024;

  FileDownloader(std::string remotePath, runtime::Ref<platform::fs::File> localFile,
                 double maxBytes = DEFAULT_MAX_BYTES);

  // Starts the download; does nothing while one is under way.
  void load();

  std::string remotePath;
  runtime::Ref<platform::fs::File> localFile;
  runtime::Ref<runtime::Function> onComplete;
  runtime::Ref<runtime::Function> onFail;
  // Milliseconds without any response before the download fails.
  double idleTimeout = platform::net::URLRequest::DEFAULT_IDLE_TIMEOUT;

 private:
  void received(double bytesLoaded);
  void downloaded();
  void written();
  void finish(bool ok);
  runtime::Ref<platform::fs::File> partFile() const;

  double maxBytes_;
  runtime::Ref<platform::net::URLStream> stream;
  runtime::Ref<platform::fs::FileStream> fileAccess;
  runtime::Ref<platform::net::URLRequest> request_;
  bool busy_ = false;
};

}  // namespace components
