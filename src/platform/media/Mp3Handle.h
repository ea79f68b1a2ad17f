#pragma once

#include <mpg123.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform::media {

// One libmpg123 decoder over mp3 bytes in memory (which must outlive it), giving 16-bit frames
// at PcmBuffer::kRate with the stream's own channel count (other rates are resampled). Gapless
// decoding drops the encoder's delay and padding, so loops join without a gap. Failures raise
// IOError.
class Mp3Handle {
 public:
  explicit Mp3Handle(std::span<const uint8_t> bytes);
  ~Mp3Handle();
  Mp3Handle(const Mp3Handle&) = delete;
  Mp3Handle& operator=(const Mp3Handle&) = delete;

  // 1 or 2; reads the first frame when nothing has been decoded yet.
  int channels();
  // The exact number of frames the stream decodes to, found by reading every frame header once.
  size_t scanLength();
  // Decodes up to `out.size()` samples into `out` and returns how many. A broken stream ends it,
  // or raises with `raiseErrors` (never on the audio thread).
  size_t read(std::span<int16_t> out, bool raiseErrors);
  // The stream has ended (or broken); a seek starts it again.
  bool ended() const { return ended_; }
  // Moves to `frame` (a frame of the output); false when the stream cannot go there.
  bool seek(size_t frame);

  [[noreturn]] static void fail(const std::string& reason);

 private:
  // The stream mpg123 reads through; seeking lets it read the gapless tag and scan the length.
  struct MemoryStream {
    std::span<const uint8_t> bytes;
    size_t position = 0;
  };
  static mpg123_ssize_t readStream(void* handle, void* buffer, size_t count);
  static off_t seekStream(void* handle, off_t offset, int whence);
  void check(int rc);

  MemoryStream stream_;
  mpg123_handle* mh_ = nullptr;
  bool ended_ = false;
  std::optional<size_t> length_;
};

}  // namespace platform::media
