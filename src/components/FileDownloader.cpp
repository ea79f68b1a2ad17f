/*
 * Downloads into memory, writes the bytes to a ".part" file and renames that over the target.
 * Control passes by events from load to downloaded to written, and success and failure alike leave
 * through finish, where busy_ lets only the first outcome count.
 */
#include "components/FileDownloader.h"

#include <filesystem>

#include "platform/events/IOErrorEvent.h"
#include "platform/events/ProgressEvent.h"
#include "platform/fs/Deferred.h"
#include "runtime/core/Error.h"

namespace components {

using platform::events::Event;
using platform::events::IOErrorEvent;
using platform::events::ProgressEvent;

FileDownloader::FileDownloader(std::string remotePath, runtime::Ref<platform::fs::File> localFile,
                               double maxBytes)
    : remotePath(std::move(remotePath)), localFile(std::move(localFile)), maxBytes_(maxBytes) {}

void FileDownloader::load() {
  if (busy_) return;
  busy_ = true;
  stream = runtime::make<platform::net::URLStream>();
  request_ = runtime::make<platform::net::URLRequest>(remotePath);
  request_->setIdleTimeout(idleTimeout);
  // The listeners hold a reference to this object, so it stays alive during the download even if
  // its owner lets go. That forms a cycle through stream and fileAccess, which finish breaks.
  runtime::Ref<FileDownloader> self(this);
  stream->addEventListener(ProgressEvent::PROGRESS, runtime::fn([self](ProgressEvent* e) {
                             self->received(e->bytesLoaded());
                           }));
  stream->addEventListener(IOErrorEvent::IO_ERROR,
                           runtime::fn([self](Event*) { self->finish(false); }));
  stream->addEventListener(Event::COMPLETE, runtime::fn([self](Event*) { self->downloaded(); }));
  try {
    stream->load(request_);
  } catch (const runtime::Exception&) {
    // A refused address fails like any other download, on a later turn.
    platform::fs::Deferred::post([self] { self->finish(false); });
  }
}

void FileDownloader::received(double bytesLoaded) {
  // Stops an oversized response early instead of buffering it all. downloaded checks the final
  // length again; exactly maxBytes_ still passes.
  if (bytesLoaded > maxBytes_) finish(false);
}

void FileDownloader::downloaded() {
  auto bytes = runtime::make<runtime::ByteArray>();
  if (stream->bytesAvailable() > 0) stream->readBytes(bytes);
  if (bytes->length() > maxBytes_) return finish(false);
  fileAccess = runtime::make<platform::fs::FileStream>();
  runtime::Ref<FileDownloader> self(this);
  fileAccess->addEventListener(IOErrorEvent::IO_ERROR,
                               runtime::fn([self](Event*) { self->finish(false); }));
  fileAccess->addEventListener(Event::CLOSE, runtime::fn([self](Event*) { self->written(); }));
  fileAccess->openAsync(partFile(), "write");
  if (bytes->length() > 0) fileAccess->writeBytes(bytes);
  // The CLOSE event is what leads to written, so the rename waits until the file has been closed.
  fileAccess->close();
}

void FileDownloader::written() {
  std::error_code error;
  std::filesystem::rename(partFile()->native(), localFile->native(), error);
  finish(!error);
}

void FileDownloader::finish(bool ok) {
  if (!busy_) return;
  busy_ = false;
  if (stream) {
    stream->removeAllEventListeners();
    if (stream->connected()) stream->close();
  }
  if (fileAccess) fileAccess->removeAllEventListeners();
  stream = nullptr;
  fileAccess = nullptr;
  if (!ok) {
    std::error_code ignored;
    std::filesystem::remove(partFile()->native(), ignored);
  }
  // State is cleared before this point, so the callback may call load again at once. The local
  // reference keeps the function alive even if the callback replaces onComplete or onFail.
  runtime::Ref<runtime::Function> callback = ok ? onComplete : onFail;
  if (callback) (*callback)();
}

runtime::Ref<platform::fs::File> FileDownloader::partFile() const {
  return localFile->parent()->resolvePath(localFile->name() + ".part");
}

}  // namespace components
