#pragma once

#include "platform/fs/File.h"
#include "platform/net/Transfer.h"

namespace platform::net {

// A load of a local file, read whole in the next "loads" phase: "open", one "progress" and
// "complete"; a missing file fails with 2035, an unreadable one or an unknown scheme with 2032.
class FileTransfer : public Transfer {
 public:
  // `file` is null for an address this platform cannot load.
  FileTransfer(URLConnection& connection, runtime::Ref<fs::File> file, std::string url);

 protected:
  void begin() override;

 private:
  void run();

  runtime::Ref<fs::File> file_;
  std::string url_;
};

}  // namespace platform::net
