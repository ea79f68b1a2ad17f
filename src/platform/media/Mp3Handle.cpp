/*
 * Decodes mp3 bytes in memory through one mpg123 handle, which pulls its input by the read and
 * seek callbacks over `stream_`. The constructor settles the output format before it opens the
 * stream, and later calls share that handle and its position. Most failures are raised through
 * `check`, while `read` and `seek` also record in `ended_` whether more can be decoded.
 */
#include "platform/media/Mp3Handle.h"

#include <sys/types.h>

#include <algorithm>
#include <cstring>

#include "platform/media/PcmBuffer.h"
#include "runtime/core/Error.h"

namespace platform::media {

namespace {

// How far the decoder may search for the next frame header after damage, in bytes.
constexpr long kResyncLimit = 1024;

}  // namespace

mpg123_ssize_t Mp3Handle::readStream(void* handle, void* buffer, size_t count) {
  auto* s = static_cast<MemoryStream*>(handle);
  // With 100 bytes left, a request for 4096 copies 100; the next call returns 0, which mpg123
  // takes as the end of the input.
  size_t n = std::min(count, s->bytes.size() - s->position);
  if (n > 0) std::memcpy(buffer, s->bytes.data() + s->position, n);
  s->position += n;
  return static_cast<mpg123_ssize_t>(n);
}

off_t Mp3Handle::seekStream(void* handle, off_t offset, int whence) {
  auto* s = static_cast<MemoryStream*>(handle);
  off_t base = whence == SEEK_SET   ? 0
               : whence == SEEK_CUR ? static_cast<off_t>(s->position)
                                    : static_cast<off_t>(s->bytes.size());
  off_t target = base + offset;
  // A target equal to the size is valid, being the end of the stream. A refused seek leaves the
  // position unchanged.
  if (target < 0 || target > static_cast<off_t>(s->bytes.size())) return -1;
  s->position = static_cast<size_t>(target);
  return target;
}

void Mp3Handle::fail(const std::string& reason) {
  runtime::raise<runtime::IOError>("Sound data could not be decoded as mp3: " + reason + ".");
}

Mp3Handle::Mp3Handle(std::span<const uint8_t> bytes) : stream_{bytes} {
  // Initialising the library once is required by older versions and harmless otherwise.
  static const bool ready = mpg123_init() == MPG123_OK;
  int error = MPG123_OK;
  if (ready) mh_ = mpg123_new(nullptr, &error);
  if (!mh_) fail(ready ? mpg123_plain_strerror(error) : "the decoder did not start");
  try {
    // Errors are reported by raising, not printed.
    check(mpg123_param(mh_, MPG123_ADD_FLAGS, MPG123_QUIET, 0));
    check(mpg123_param(mh_, MPG123_RESYNC_LIMIT, kResyncLimit, 0));
    check(mpg123_replace_reader_handle(mh_, readStream, seekStream, nullptr));
    // Clears mpg123's default formats, so the one set next is the only output it may choose.
    check(mpg123_format_none(mh_));
    check(mpg123_format(mh_, PcmBuffer::kRate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16));
    check(mpg123_open_handle(mh_, &stream_));
  } catch (...) {
    // A constructor that throws never reaches its destructor, so the handle has to be deleted
    // here.
    mpg123_delete(mh_);
    throw;
  }
}

Mp3Handle::~Mp3Handle() {
  mpg123_close(mh_);
  mpg123_delete(mh_);
}

int Mp3Handle::channels() {
  long rate = 0;
  int channels = 0, encoding = 0;
  check(mpg123_getformat(mh_, &rate, &channels, &encoding));
  return channels;
}

size_t Mp3Handle::scanLength() {
  // The scan walks the whole stream, so its result is kept; a negative length, mpg123's error
  // value, counts as 0.
  if (!length_) {
    check(mpg123_scan(mh_));
    const off_t length = mpg123_length(mh_);
    length_ = length > 0 ? static_cast<size_t>(length) : 0;
  }
  return *length_;
}

size_t Mp3Handle::read(std::span<int16_t> out, bool raiseErrors) {
  size_t done = 0;
  int rc = MPG123_NEW_FORMAT;
  // The first read may only report the format.
  for (int tries = 0; rc == MPG123_NEW_FORMAT && done == 0 && tries < 3; ++tries) {
    rc = mpg123_read(mh_, reinterpret_cast<unsigned char*>(out.data()), out.size_bytes(), &done);
  }
  if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) {
    ended_ = true;
    if (rc != MPG123_DONE && raiseErrors) fail(mpg123_strerror(mh_));
  }
  // The last samples can arrive together with an end status, so the count is returned even when
  // `ended_` has just been set.
  return done / sizeof(int16_t);
}

bool Mp3Handle::seek(size_t frame) {
  ended_ = mpg123_seek(mh_, static_cast<off_t>(frame), SEEK_SET) < 0;
  return !ended_;
}

void Mp3Handle::check(int rc) {
  if (rc != MPG123_OK) fail(mpg123_strerror(mh_));
}

}  // namespace platform::media
