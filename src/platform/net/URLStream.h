#pragma once

#include "platform/net/URLConnection.h"
#include "runtime/formats/ByteArray.h"

namespace platform::net {

// Loads a resource and hands out its bytes as they arrive: each "progress" makes more of them
// available to the read operations, which follow ByteArray's rules (EOFError 2030 past the end).
class URLStream : public URLConnection {
  RUNTIME_CLASS
 public:
  URLStream();

  // From `load` until `close` or a failure; a completed stream stays connected until closed.
  bool connected() const { return connected_; }
  uint32_t bytesAvailable() const { return buffer_->bytesAvailable(); }
  std::string endian() const { return buffer_->endian(); }
  void setEndian(const std::string& endian) { buffer_->setEndian(endian); }

  // Closes any load under way and starts this one, with no bytes available.
  void load(const runtime::Ref<URLRequest>& request);
  // Stops the load and drops the unread bytes; IOError 2029 when not connected.
  void close();

  void readBytes(const runtime::Ref<runtime::ByteArray>& bytes, uint32_t offset = 0,
                 uint32_t length = 0);
  std::string readUTFBytes(uint32_t length) { return buffer_->readUTFBytes(length); }
  std::string readUTF() { return buffer_->readUTF(); }
  bool readBoolean() { return buffer_->readBoolean(); }
  int32_t readByte() { return buffer_->readByte(); }
  uint32_t readUnsignedByte() { return buffer_->readUnsignedByte(); }
  int32_t readShort() { return buffer_->readShort(); }
  uint32_t readUnsignedShort() { return buffer_->readUnsignedShort(); }
  int32_t readInt() { return buffer_->readInt(); }
  uint32_t readUnsignedInt() { return buffer_->readUnsignedInt(); }
  double readFloat() { return buffer_->readFloat(); }
  double readDouble() { return buffer_->readDouble(); }

 protected:
  void received(std::span<const uint8_t> bytes) override;
  void failed() override { connected_ = false; }

 private:
  void reset();

  runtime::Ref<runtime::ByteArray> buffer_;
  bool connected_ = false;
};

}  // namespace platform::net
