/*
 * Makes the mp3 test tones: computes a sine, encodes it in mono at 128 kbit/s with lame, and
 * finally writes the tag frame over the start of the stream. sample() is also the reference that
 * tests compare decoded sound with.
 */
#include "platform/media/ToneMp3.h"

#include <lame/lame.h>

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace platform::media {

double ToneMp3::sample(double frequency, double amplitude, int frame, int rate) {
  return amplitude * std::sin(2 * std::numbers::pi * frequency * frame / rate);
}

std::vector<uint8_t> ToneMp3::encode(double frequency, double ms, double amplitude, int rate) {
  int frames = static_cast<int>(std::lround(ms * rate / 1000));
  std::vector<float> pcm(frames);
  for (int i = 0; i < frames; ++i)
    pcm[i] = static_cast<float>(sample(frequency, amplitude, i, rate));

  lame_t lame = lame_init();
  lame_set_in_samplerate(lame, rate);
  lame_set_out_samplerate(lame, rate);
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_brate(lame, 128);
  lame_set_bWriteVbrTag(lame, 1);
  if (lame_init_params(lame) < 0) throw std::runtime_error("lame_init_params failed");

  // Room for lame's worst case of 1.25 bytes per sample plus 7200, and 8192 more for the flush.
  std::vector<uint8_t> mp3(frames * 5 / 4 + 7200 + 8192);
  int n = lame_encode_buffer_ieee_float(lame, pcm.data(), pcm.data(), frames, mp3.data(),
                                        static_cast<int>(mp3.size()));
  int m = lame_encode_flush(lame, mp3.data() + n, static_cast<int>(mp3.size()) - n);
  if (n < 0 || m < 0) throw std::runtime_error("lame encoding failed");
  mp3.resize(n + m);
  // The first frame was reserved for the tag that records delay and padding.
  std::vector<uint8_t> tag(4096);
  // Has to follow the flush, since the final padding is known only then. A result larger than the
  // buffer means the tag didn't fit.
  size_t t = lame_get_lametag_frame(lame, tag.data(), tag.size());
  if (t > tag.size() || t > mp3.size()) throw std::runtime_error("lame tag failed");
  std::copy(tag.begin(), tag.begin() + static_cast<long>(t), mp3.begin());
  lame_close(lame);
  return mp3;
}

}  // namespace platform::media
