/*
 * Feeds a whole wave to LAME in one call, flushes what the encoder still holds, and then writes
 * the finished info tag over the first frame. The steps depend on their order: parameters are
 * fixed before encoding, and the tag is fetched after the flush. A failing step throws, so the
 * caller gets a complete file or none.
 */
#include "sound/Mp3Encoder.h"

#include <lame/lame.h>

#include <memory>
#include <stdexcept>

namespace assetgen::sound {

namespace {

// Lets unique_ptr close the encoder on the throwing paths too.
struct LameClose {
  void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

// LAME reports errors as negative numbers and byte counts as zero or more, so one test serves
// both.
void check(int rc, const char* step) {
  if (rc < 0) throw std::runtime_error(std::string("mp3 encoding failed at ") + step);
}

}  // namespace

std::vector<uint8_t> Mp3Encoder::encode(const Wave& wave, int kbps) {
  std::unique_ptr<lame_global_flags, LameClose> lame(lame_init());
  if (!lame) throw std::runtime_error("mp3 encoder did not start");
  lame_set_in_samplerate(lame.get(), Wave::kRate);
  lame_set_out_samplerate(lame.get(), Wave::kRate);
  lame_set_num_channels(lame.get(), 1);
  lame_set_mode(lame.get(), MONO);
  lame_set_brate(lame.get(), kbps);
  lame_set_quality(lame.get(), 5);
  lame_set_bWriteVbrTag(lame.get(), 1);
  // Keeps an ID3 tag from being put in front, so the reserved frame stays at the start of the
  // buffer.
  lame_set_write_id3tag_automatic(lame.get(), 0);
  check(lame_init_params(lame.get()), "set-up");

  const auto frames = static_cast<int>(wave.size());
  // Holds the encoded data and the flush, which writes behind the first n bytes.
  std::vector<uint8_t> mp3(wave.size() * 5 / 4 + 7200 + 8192);
  const float* pcm = wave.samples().data();
  const int n = lame_encode_buffer_ieee_float(lame.get(), pcm, pcm, frames, mp3.data(),
                                              static_cast<int>(mp3.size()));
  check(n, "encode");
  const int m = lame_encode_flush(lame.get(), mp3.data() + n, static_cast<int>(mp3.size()) - n);
  check(m, "flush");
  mp3.resize(static_cast<size_t>(n + m));
  // The first frame was reserved for the tag, which is only complete now.
  std::vector<uint8_t> tag(4096);
  const size_t t = lame_get_lametag_frame(lame.get(), tag.data(), tag.size());
  // A size above the buffer means the tag was not copied.
  if (t == 0 || t > tag.size() || t > mp3.size()) throw std::runtime_error("mp3 info tag missing");
  std::copy(tag.begin(), tag.begin() + static_cast<long>(t), mp3.begin());
  return mp3;
}

}  // namespace assetgen::sound
