#pragma once

#include <vector>

#include "platform/net/URLConnection.h"
#include "runtime/core/Value.h"

namespace platform::net {

// Loads a whole resource; `data` holds it, in `dataFormat`, once "complete" is dispatched.
class URLLoader : public URLConnection {
  RUNTIME_CLASS
 public:
  // Starts loading `request` when one is given.
  explicit URLLoader(const runtime::Ref<URLRequest>& request = nullptr);

  // A URLLoaderDataFormat value; anything else raises ArgumentError 2008.
  const std::string& dataFormat() const { return dataFormat_; }
  void setDataFormat(const std::string& format);
  const runtime::Value& data() const { return data_; }

  // Closes any load under way and starts this one.
  void load(const runtime::Ref<URLRequest>& request);
  // Stops the load under way; nothing more is reported for it.
  void close() { stopTransfer(); }

 protected:
  void received(std::span<const uint8_t> bytes) override;
  // Decoding variables may raise Error 2101; "complete" is then not dispatched.
  void completed() override;

 private:
  std::string dataFormat_ = "text";
  runtime::Value data_;
  std::vector<uint8_t> buffer_;
};

}  // namespace platform::net
