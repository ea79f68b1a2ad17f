#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/fs/File.h"
#include "runtime/formats/ByteArray.h"

namespace platform::fs {

// Reads and writes one file, synchronously (`open`) or through the loop (`openAsync`).
// Modes are FileMode's. Read and update modes hold the file's content for reading; write,
// append and update modes create the file and its missing folders.
//
// Asynchronous streams report from the loop, never inside the call: after opening in read or
// update mode "progress" and "complete" (the content is then readable); after each write
// "outputProgress" with the bytes still pending; after `close` and every pending write,
// "close"; on any failure "ioError" (3003 for a missing file, 2038 otherwise), which ends the
// stream and drops the writes still pending. Synchronous failures raise IOError instead.
class FileStream : public events::EventDispatcher {
  RUNTIME_CLASS
 public:
  FileStream();
  ~FileStream() override;

  // Both raise SecurityError 3001 at once for a file whose real path leaves its base.
  void open(const runtime::Ref<File>& file, const std::string& fileMode);
  void openAsync(const runtime::Ref<File>& file, const std::string& fileMode);
  // Synchronous streams close at once and report nothing; asynchronous ones finish their
  // pending writes and then dispatch "close".
  void close();

  uint32_t bytesAvailable() const;
  double position() const;
  void setPosition(double position);

  // Reading: IOError 2038 when the stream cannot read, EOFError 2030 past the end.
  void readBytes(const runtime::Ref<runtime::ByteArray>& bytes, uint32_t offset = 0,
                 uint32_t length = 0);
  std::string readUTFBytes(uint32_t length);
  // Writing: IOError 2038 when the stream cannot write (or, synchronously, the write fails).
  void writeBytes(const runtime::Ref<runtime::ByteArray>& bytes, uint32_t offset = 0,
                  uint32_t length = 0);
  void writeUTFBytes(const std::string& text);

 private:
  enum class Mode { Closed, Read, Write, Append, Update };
  struct Chunk {
    uint64_t offset;
    std::vector<uint8_t> bytes;
  };

  void start(const runtime::Ref<File>& file, const std::string& fileMode, bool async);
  // Opens the file; false when that fails (the error is in failureId_).
  bool openFile();
  bool writeChunk(const Chunk& chunk);
  void queueOrWrite(std::vector<uint8_t> bytes);
  void requireReadable() const;
  void closeFile();
  void schedule();
  // The asynchronous work due: the pending open, writes and close, with their events.
  void pump();
  void fail();
  void emit(const runtime::Ref<events::Event>& event);

  Mode mode_ = Mode::Closed;
  bool async_ = false;
  int fd_ = -1;
  std::filesystem::path path_;
  runtime::Ref<runtime::ByteArray> data_;
  uint64_t writeOffset_ = 0;
  int failureId_ = 0;
  // Asynchronous state.
  bool openPending_ = false;
  bool closeRequested_ = false;
  bool pumpPosted_ = false;
  std::deque<Chunk> pending_;
  double pendingBytes_ = 0;
  double burstBytes_ = 0;
};

}  // namespace platform::fs
