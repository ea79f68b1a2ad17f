/*
 * Runs a file stream in two ways over one set of state. Both ways of opening go through `start`,
 * which validates and resets, and `openFile`, which gets the descriptor and, in read and update
 * modes, loads the whole content into `data_`; later reads use only that copy. Writes become
 * chunks with their own offset: a synchronous stream writes them at once, an asynchronous one
 * queues them for `pump`, posted through Deferred. `pump` opens, writes and closes in that order,
 * and `fail` ends the stream on an error.
 */
#include "platform/fs/FileStream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/app/Application.h"
#include "platform/events/IOErrorEvent.h"
#include "platform/events/ProgressEvent.h"
#include "platform/fs/Deferred.h"
#include "platform/fs/FileMode.h"
#include "platform/fs/OutputProgressEvent.h"
#include "runtime/core/Error.h"

namespace platform::fs {

using events::Event;
using runtime::Ref;

namespace {

constexpr int kMissing = 3003;
constexpr int kIoFailure = 2038;

std::string failureMessage(int id) {
  return id == kMissing ? "File or directory does not exist." : "File I/O Error.";
}

// Events carry the numbered text; thrown errors carry the id separately.
std::string failureText(int id) {
  return "Error #" + std::to_string(id) + ": " + failureMessage(id);
}

[[noreturn]] void raiseFailure(int id) {
  runtime::raise<runtime::IOError>(failureMessage(id), id);
}

template <class T>
void requireNonNull(const Ref<T>& p, const char* name) {
  if (!p) {
    runtime::raise<runtime::TypeError>(std::string("Parameter ") + name + " must be non-null.",
                                       2007);
  }
}

// Appends to `out` until a read returns 0 bytes, the end of the file. A read interrupted by a
// signal is tried again instead of counting as a failure.
bool readAll(int fd, std::vector<uint8_t>& out) {
  uint8_t buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    out.insert(out.end(), buffer, buffer + n);
  }
}

}  // namespace

FileStream::FileStream() : data_(runtime::make<runtime::ByteArray>()) {}

// The callback posted by `schedule` holds a Ref, so the stream outlives any pump still due.
FileStream::~FileStream() {
  closeFile();
}

void FileStream::open(const Ref<File>& file, const std::string& fileMode) {
  start(file, fileMode, false);
  if (!openFile()) {
    // `start` has already set the mode; left so, the stream would count as open without a
    // descriptor.
    mode_ = Mode::Closed;
    raiseFailure(failureId_);
  }
}

void FileStream::openAsync(const Ref<File>& file, const std::string& fileMode) {
  start(file, fileMode, true);
  openPending_ = true;
  schedule();
}

void FileStream::start(const Ref<File>& file, const std::string& fileMode, bool async) {
  requireNonNull(file, "file");
  Mode mode = fileMode == FileMode::READ     ? Mode::Read
              : fileMode == FileMode::WRITE  ? Mode::Write
              : fileMode == FileMode::APPEND ? Mode::Append
              : fileMode == FileMode::UPDATE ? Mode::Update
                                             : Mode::Closed;
  if (mode == Mode::Closed) {
    runtime::raise<runtime::ArgumentError>("Parameter fileMode must be one of the accepted values.",
                                           2008);
  }
  // The last check, made before any state changes: a bad argument or refused path leaves an
  // earlier file open and its queue intact.
  std::filesystem::path path = file->accessPath();
  closeFile();
  mode_ = mode;
  async_ = async;
  path_ = std::move(path);
  data_ = runtime::make<runtime::ByteArray>();
  writeOffset_ = 0;
  failureId_ = 0;
  openPending_ = closeRequested_ = false;
  // Writes still queued for an earlier file are dropped without an event. `pumpPosted_` is kept,
  // since a callback already posted will serve the new opening too.
  pending_.clear();
  pendingBytes_ = burstBytes_ = 0;
}

bool FileStream::openFile() {
  // Assumed up front so that an early return reports 2038; a missing file replaces it and success
  // clears it to 0.
  failureId_ = kIoFailure;
  int flags = O_CLOEXEC;
  switch (mode_) {
    case Mode::Read:
      flags |= O_RDONLY;
      break;
    case Mode::Write:
      flags |= O_WRONLY | O_CREAT | O_TRUNC;
      break;
    case Mode::Append:
      flags |= O_WRONLY | O_CREAT | O_APPEND;
      break;
    case Mode::Update:
      flags |= O_RDWR | O_CREAT;
      break;
    case Mode::Closed:
      return false;
  }
  if (mode_ != Mode::Read) {
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    if (ec) return false;
  }
  fd_ = ::open(path_.c_str(), flags, 0644);
  if (fd_ < 0) {
    if (errno == ENOENT) failureId_ = kMissing;
    return false;
  }
  // Makes `position` start at the end: a 120-byte file gives 120, and a 30-byte write then makes
  // it 150. O_APPEND itself places the bytes.
  if (mode_ == Mode::Append) writeOffset_ = static_cast<uint64_t>(::lseek(fd_, 0, SEEK_END));
  if (mode_ == Mode::Read || mode_ == Mode::Update) {
    std::vector<uint8_t> content;
    if (!readAll(fd_, content)) {
      closeFile();
      return false;
    }
    data_ = runtime::make<runtime::ByteArray>(std::move(content));
  }
  failureId_ = 0;
  return true;
}

// Can be called repeatedly, as -1 marks that no descriptor is held. The mode is left to the
// caller.
void FileStream::closeFile() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void FileStream::close() {
  if (mode_ == Mode::Closed) return;
  if (!async_) {
    closeFile();
    mode_ = Mode::Closed;
    return;
  }
  // The mode stays open until `pump` has written the queue, while this flag makes `queueOrWrite`
  // refuse new writes. A second call before then adds no second "close" event.
  closeRequested_ = true;
  schedule();
}

uint32_t FileStream::bytesAvailable() const {
  return mode_ == Mode::Read || mode_ == Mode::Update ? data_->bytesAvailable() : 0;
}

double FileStream::position() const {
  return mode_ == Mode::Write || mode_ == Mode::Append ? static_cast<double>(writeOffset_)
                                                       : data_->position();
}

void FileStream::setPosition(double position) {
  uint32_t p = runtime::Value(position).toUint32();
  // Append mode ignores the request, because its writes land at the end whatever the position.
  if (mode_ == Mode::Write)
    writeOffset_ = p;
  else if (mode_ != Mode::Append)
    data_->setPosition(p);
}

void FileStream::requireReadable() const {
  if (mode_ != Mode::Read && mode_ != Mode::Update) raiseFailure(kIoFailure);
}

void FileStream::readBytes(const Ref<runtime::ByteArray>& bytes, uint32_t offset, uint32_t length) {
  requireNonNull(bytes, "bytes");
  requireReadable();
  data_->readBytes(*bytes, offset, length);
}

std::string FileStream::readUTFBytes(uint32_t length) {
  requireReadable();
  return data_->readUTFBytes(length);
}

void FileStream::writeBytes(const Ref<runtime::ByteArray>& bytes, uint32_t offset,
                            uint32_t length) {
  requireNonNull(bytes, "bytes");
  runtime::ByteArray slice;
  // ByteArray applies offset and length, and the copy keeps later changes to the caller's array
  // out of a queued write.
  slice.writeBytes(*bytes, offset, length);
  queueOrWrite({slice.bytes().begin(), slice.bytes().end()});
}

void FileStream::writeUTFBytes(const std::string& text) {
  queueOrWrite({text.begin(), text.end()});
}

void FileStream::queueOrWrite(std::vector<uint8_t> bytes) {
  if (mode_ == Mode::Closed || mode_ == Mode::Read || closeRequested_) raiseFailure(kIoFailure);
  // The offset is fixed now, not when the chunk reaches the disk: two 10-byte writes from 0 carry
  // offsets 0 and 10, and moving the position afterwards does not redirect them.
  uint64_t offset = writeOffset_;
  if (mode_ == Mode::Update) {
    offset = data_->position();
    data_->writeBytes(bytes);  // reads after the write see it
  } else {
    writeOffset_ += bytes.size();
  }
  Chunk chunk{offset, std::move(bytes)};
  if (!async_) {
    if (!writeChunk(chunk)) raiseFailure(kIoFailure);
    return;
  }
  pendingBytes_ += chunk.bytes.size();
  burstBytes_ += chunk.bytes.size();
  pending_.push_back(std::move(chunk));
  schedule();
}

// The system may take fewer bytes than asked, so the loop continues from `done`: if 60 of 100
// bytes at offset 40 are taken, the next call writes 40 bytes at offset 100. Append mode does not
// use the chunk's offset.
bool FileStream::writeChunk(const Chunk& chunk) {
  size_t done = 0;
  while (done < chunk.bytes.size()) {
    const uint8_t* from = chunk.bytes.data() + done;
    size_t left = chunk.bytes.size() - done;
    ssize_t n = mode_ == Mode::Append
                    ? ::write(fd_, from, left)
                    : ::pwrite(fd_, from, left, static_cast<off_t>(chunk.offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

void FileStream::schedule() {
  if (pumpPosted_) return;
  pumpPosted_ = true;
  Deferred::post([self = Ref<FileStream>(this)] {
    // Cleared before `pump` runs, so that work queued by its listeners can post the next callback.
    self->pumpPosted_ = false;
    self->pump();
  });
}

void FileStream::pump() {
  if (openPending_) {
    openPending_ = false;
    if (!openFile()) return fail();
    if (mode_ == Mode::Read || mode_ == Mode::Update) {
      double size = data_->length();
      emit(runtime::make<events::ProgressEvent>(events::ProgressEvent::PROGRESS, false, false, size,
                                                size));
      emit(runtime::make<Event>(Event::COMPLETE));
    }
  }
  // Writes queued by these listeners wait for the next pump.
  for (size_t due = pending_.size(); due > 0 && !pending_.empty() && fd_ >= 0; --due) {
    // Queue and descriptor are checked again each round because a listener may have reopened the
    // stream, which closes the file and empties the queue.
    Chunk chunk = std::move(pending_.front());
    pending_.pop_front();
    if (!writeChunk(chunk)) return fail();
    pendingBytes_ -= chunk.bytes.size();
    // The total covers all writes since the queue was last empty: 100 and 50 bytes queued together
    // report 50 pending of 150, then 0 of 150. It is reset before the event, so a write made by
    // the listener starts a new burst.
    double total = burstBytes_;
    if (pending_.empty()) burstBytes_ = 0;
    emit(runtime::make<OutputProgressEvent>(OutputProgressEvent::OUTPUT_PROGRESS, false, false,
                                            pendingBytes_, total));
  }
  // Chunks left here were queued by listeners during this run; a requested close waits for them.
  if (!pending_.empty()) return schedule();
  if (closeRequested_ && mode_ != Mode::Closed) {
    // The state is final before the event goes out, so a "close" listener may open the stream
    // again.
    closeFile();
    mode_ = Mode::Closed;
    closeRequested_ = false;
    emit(runtime::make<Event>(Event::CLOSE));
  }
}

void FileStream::fail() {
  // After a successful opening `failureId_` is 0, so a failed write reports 2038.
  int id = failureId_ ? failureId_ : kIoFailure;
  closeFile();
  mode_ = Mode::Closed;
  pending_.clear();
  pendingBytes_ = burstBytes_ = 0;
  closeRequested_ = false;
  emit(runtime::make<events::IOErrorEvent>(events::IOErrorEvent::IO_ERROR, false, false,
                                           failureText(id), id));
}

void FileStream::emit(const Ref<Event>& event) {
  app::Application::guard([&] { dispatchEvent(event); });
}

RUNTIME_DEFINE_CLASS(FileStream, "platform.fs::FileStream",
                     c.base<events::EventDispatcher>()
                         .factory<>()
                         .accessor("bytesAvailable", &FileStream::bytesAvailable)
                         .accessor("position", &FileStream::position, &FileStream::setPosition)
                         .method("open", &FileStream::open)
                         .method("openAsync", &FileStream::openAsync)
                         .method("close", &FileStream::close)
                         .method("readBytes", &FileStream::readBytes)
                         .method("readUTFBytes", &FileStream::readUTFBytes)
                         .method("writeBytes", &FileStream::writeBytes)
                         .method("writeUTFBytes", &FileStream::writeUTFBytes))

}  // namespace platform::fs
