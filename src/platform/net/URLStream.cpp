/*
 * Buffers arriving bytes behind the reader's position, so that reading and receiving can
 * alternate. One ByteArray serves both sides: received() appends at its end and restores the
 * position, while the read methods move that position forward. load() and close() swap in an empty
 * buffer but keep the chosen byte order.
 */
#include "platform/net/URLStream.h"

#include "runtime/core/Error.h"

namespace platform::net {

// Created at once, so the accessors and read methods can use the buffer before the first load.
URLStream::URLStream() : buffer_(runtime::make<runtime::ByteArray>()) {}

void URLStream::reset() {
  // A new ByteArray would not carry over the byte order set on the old one.
  std::string endian = buffer_->endian();
  buffer_ = runtime::make<runtime::ByteArray>();
  buffer_->setEndian(endian);
}

void URLStream::load(const runtime::Ref<URLRequest>& request) {
  startTransfer(request);
  // Dropping the old bytes after the start is fine, as the new load delivers only from the loop.
  reset();
  connected_ = true;
}

void URLStream::close() {
  // Tests the flag rather than transferring(), so a completed stream can still be closed once; a
  // second close raises.
  if (!connected_) {
    runtime::raise<runtime::IOError>("This URLStream object does not have a stream opened.", 2029);
  }
  stopTransfer();
  reset();
  connected_ = false;
}

void URLStream::readBytes(const runtime::Ref<runtime::ByteArray>& bytes, uint32_t offset,
                          uint32_t length) {
  if (!bytes) runtime::raise<runtime::TypeError>("Parameter bytes must be non-null.", 2007);
  buffer_->readBytes(*bytes, offset, length);
}

void URLStream::received(std::span<const uint8_t> bytes) {
  // With 10 bytes buffered and 4 read, 5 new ones are written at 10, the position returns to 4 and
  // 11 are available.
  uint32_t position = buffer_->position();
  if (buffer_->bytesAvailable() == 0) {
    buffer_->clear();  // everything was read: start afresh instead of growing
    position = 0;
  }
  // Writing happens at the current position, so it must first move to the end or unread bytes
  // would be overwritten.
  buffer_->setPosition(buffer_->length());
  buffer_->writeBytes(bytes);
  buffer_->setPosition(position);
}

RUNTIME_DEFINE_CLASS(URLStream, "platform.net::URLStream",
                     c.base<URLConnection>()
                         .factory<>()
                         .accessor("connected", &URLStream::connected)
                         .accessor("bytesAvailable", &URLStream::bytesAvailable)
                         .accessor("endian", &URLStream::endian, &URLStream::setEndian)
                         .method("load", &URLStream::load)
                         .method("close", &URLStream::close)
                         .method("readBytes", &URLStream::readBytes)
                         .method("readUTFBytes", &URLStream::readUTFBytes)
                         .method("readUTF", &URLStream::readUTF)
                         .method("readBoolean", &URLStream::readBoolean)
                         .method("readByte", &URLStream::readByte)
                         .method("readUnsignedByte", &URLStream::readUnsignedByte)
                         .method("readShort", &URLStream::readShort)
                         .method("readUnsignedShort", &URLStream::readUnsignedShort)
                         .method("readInt", &URLStream::readInt)
                         .method("readUnsignedInt", &URLStream::readUnsignedInt)
                         .method("readFloat", &URLStream::readFloat)
                         .method("readDouble", &URLStream::readDouble))

}  // namespace platform::net
