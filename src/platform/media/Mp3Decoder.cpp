#include "platform/media/Mp3Decoder.h"

#include <mpg123.h>
#include <sys/types.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "runtime/core/Error.h"

namespace platform::media {

namespace {

// The stream mpg123 reads through; seeking lets it read the gapless tag and scan the length.
struct MemoryStream {
  std::span<const uint8_t> bytes;
  size_t position = 0;
};

mpg123_ssize_t readStream(void* handle, void* buffer, size_t count) {
  auto* s = static_cast<MemoryStream*>(handle);
  size_t n = std::min(count, s->bytes.size() - s->position);
  if (n > 0) std::memcpy(buffer, s->bytes.data() + s->position, n);
  s->position += n;
  return static_cast<mpg123_ssize_t>(n);
}

off_t seekStream(void* handle, off_t offset, int whence) {
  auto* s = static_cast<MemoryStream*>(handle);
  off_t base = whence == SEEK_SET   ? 0
               : whence == SEEK_CUR ? static_cast<off_t>(s->position)
                                    : static_cast<off_t>(s->bytes.size());
  off_t target = base + offset;
  if (target < 0 || target > static_cast<off_t>(s->bytes.size())) return -1;
  s->position = static_cast<size_t>(target);
  return target;
}

// How far the decoder may search for the next frame header after damage, in bytes.
constexpr long kResyncLimit = 1024;

// The most frames a stream of `size` bytes can hold: no layer or version codes audio at less
// than 8 kbit/s, and a quarter of a second covers the decoder's delay and the last frame.
size_t maxFramesFor(size_t size) {
  constexpr double kLowestBitrate = 8000;
  double seconds = static_cast<double>(size) * 8 / kLowestBitrate + 0.25;
  return static_cast<size_t>(seconds * PcmBuffer::kRate);
}

[[noreturn]] void fail(const std::string& reason) {
  runtime::raise<runtime::IOError>("Sound data could not be decoded as mp3: " + reason + ".");
}

// One decoder handle for one stream, closed on every path out.
class Handle {
 public:
  Handle() {
    // Initialising the library once is required by older versions and harmless otherwise.
    static const bool ready = mpg123_init() == MPG123_OK;
    int error = MPG123_OK;
    if (ready) mh_ = mpg123_new(nullptr, &error);
    if (!mh_) fail(ready ? mpg123_plain_strerror(error) : "the decoder did not start");
  }
  ~Handle() {
    mpg123_close(mh_);
    mpg123_delete(mh_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;

  void open(MemoryStream& stream) {
    // Errors are reported by raising, not printed.
    check(mpg123_param(mh_, MPG123_ADD_FLAGS, MPG123_QUIET, 0));
    check(mpg123_param(mh_, MPG123_RESYNC_LIMIT, kResyncLimit, 0));
    check(mpg123_replace_reader_handle(mh_, readStream, seekStream, nullptr));
    // Every stream comes out as stereo float at the mixer's rate.
    check(mpg123_format_none(mh_));
    check(mpg123_format(mh_, PcmBuffer::kRate, MPG123_STEREO, MPG123_ENC_FLOAT_32));
    check(mpg123_open_handle(mh_, &stream));
  }

  // Appends every decoded frame; false once the stream has ended.
  bool readInto(std::vector<float>& samples) {
    std::array<float, 8192> chunk;
    size_t done = 0;
    int rc = mpg123_read(mh_, reinterpret_cast<unsigned char*>(chunk.data()), sizeof(chunk), &done);
    samples.insert(samples.end(), chunk.begin(), chunk.begin() + done / sizeof(float));
    if (rc == MPG123_DONE) return false;
    if (rc != MPG123_OK && rc != MPG123_NEW_FORMAT) fail(mpg123_strerror(mh_));
    return true;
  }

 private:
  void check(int rc) {
    if (rc != MPG123_OK) fail(mpg123_strerror(mh_));
  }

  mpg123_handle* mh_ = nullptr;
};

}  // namespace

std::shared_ptr<const PcmBuffer> Mp3Decoder::decode(std::span<const uint8_t> bytes) {
  MemoryStream stream{bytes};
  Handle handle;
  handle.open(stream);
  auto pcm = std::make_shared<PcmBuffer>();
  // Crafted headers can make the decoder produce far more audio than the bytes can carry, at
  // great cost; such a stream is refused as soon as it passes that bound.
  size_t maxSamples = maxFramesFor(bytes.size()) * PcmBuffer::kChannels;
  while (handle.readInto(pcm->samples)) {
    if (pcm->samples.size() > maxSamples) fail("more audio than the stream's size can hold");
  }
  // A stream without a single frame is not a sound, whatever the decoder thought of it.
  if (pcm->frames() == 0) fail("no audio frames found");
  pcm->samples.resize(pcm->frames() * PcmBuffer::kChannels);
  return pcm;
}

}  // namespace platform::media
