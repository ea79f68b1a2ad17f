/*
 * Sums voices into an interleaved stereo buffer, then applies the master gain and the soft clip to
 * the sum. A voice enters through `add`, is read by `mix` until its plays run out, and is then
 * only marked finished: it keeps its slot until `takeFinished` or `remove` erases it. `mutex_`
 * guards the lists, and `decoding_` holds back erasure while a decode runs with the lock let go.
 */
#include "platform/media/Mixer.h"

#include <algorithm>
#include <cmath>

namespace platform::media {

Mixer::Mixer() {
  // Both lists stay within these bounds, so the audio thread never reallocates them.
  voices_.reserve(kMaxVoices);
  finished_.reserve(kMaxVoices);
}

uint32_t Mixer::add(std::shared_ptr<const SoundData> sound, size_t startFrame, uint32_t plays,
                    Gain gain) {
  {
    // An early look, so that no decoder is opened for nothing when the slots are taken. It is
    // repeated below because the lock is let go in between.
    std::lock_guard lock(mutex_);
    if (voices_.size() >= kMaxVoices) return 0;
  }
  // Outside the lock: a streamed sound's reader opens its decoder and decodes the first chunk.
  Voice voice{0,
              SoundReader(std::move(sound), startFrame),
              std::max<uint32_t>(plays, 1),
              false,
              GainRamp(gain.left),
              GainRamp(gain.right)};
  std::lock_guard lock(mutex_);
  if (voices_.size() >= kMaxVoices) return 0;
  voice.id = nextId_++;
  Voice& v = voices_.emplace_back(std::move(voice));
  // With no frames to play, the voice is listed as finished now, yet it still gets a nonzero id.
  if (v.reader.atEnd()) finish(v);
  return v.id;
}

void Mixer::remove(uint32_t id) {
  std::optional<Voice> released;  // freed after the lock
  std::unique_lock lock(mutex_);
  waitForDecoding(lock);
  if (Voice* v = find(id)) {
    released.emplace(std::move(*v));
    voices_.erase(voices_.begin() + (v - voices_.data()));
  }
  // Otherwise the caller would later be told of the end of a voice it has already removed.
  std::erase(finished_, id);
}

Mixer::Voice* Mixer::find(uint32_t id) {
  auto it =
      std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  return it == voices_.end() ? nullptr : &*it;
}

void Mixer::setGain(uint32_t id, Gain gain) {
  std::lock_guard lock(mutex_);
  if (Voice* v = find(id)) {
    v->left.setTarget(gain.left);
    v->right.setTarget(gain.right);
  }
}

void Mixer::setMasterGain(Gain gain) {
  std::lock_guard lock(mutex_);
  masterLeft_.setTarget(gain.left);
  masterRight_.setTarget(gain.right);
}

Mixer::Gain Mixer::masterGain() const {
  std::lock_guard lock(mutex_);
  return {masterLeft_.target(), masterRight_.target()};
}

std::optional<size_t> Mixer::frameOf(uint32_t id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = const_cast<Mixer*>(this)->find(id);
  if (!v || v->finished) return std::nullopt;
  return v->reader.frame();
}

std::vector<uint32_t> Mixer::takeFinished() {
  std::vector<uint32_t> done;
  std::vector<Voice> gone;  // released after the lock
  {
    std::unique_lock lock(mutex_);
    // Finished voices are listed in `finished_` until they go, so none is left when it is empty.
    if (finished_.empty()) return done;
    waitForDecoding(lock);
    done.assign(finished_.begin(), finished_.end());
    finished_.clear();
    for (auto it = voices_.begin(); it != voices_.end();) {
      if (it->finished) {
        gone.push_back(std::move(*it));
        it = voices_.erase(it);
      } else {
        ++it;
      }
    }
  }
  return done;
}

std::vector<Mixer::VoiceInfo> Mixer::voices() const {
  std::lock_guard lock(mutex_);
  std::vector<VoiceInfo> result;
  for (const Voice& v : voices_) {
    if (!v.finished) {
      result.push_back({v.id, v.reader.frame(), {v.left.target(), v.right.target()}});
    }
  }
  return result;
}

void Mixer::mix(float* out, size_t frames) {
  std::fill(out, out + frames * Mixer::kOutputChannels, 0.0f);
  std::unique_lock lock(mutex_);
  // Voices added while a decode has the lock let go start with the next buffer.
  const size_t count = voices_.size();
  for (size_t i = 0; i < count; ++i) {
    Voice& v = voices_[i];
    // With 1024 frames wanted and the stream starved after 300, a decode runs and the next pass
    // fills the other 724 from `out + 600`.
    for (size_t done = mixVoice(v, out, frames); done < frames && !v.finished;
         done += mixVoice(v, out + done * Mixer::kOutputChannels, frames - done))
      decodeUnlocked(v, lock);
  }
  for (size_t f = 0; f < frames; ++f) {
    out[2 * f] = softClip(out[2 * f] * masterLeft_.next());
    out[2 * f + 1] = softClip(out[2 * f + 1] * masterRight_.next());
  }
}

size_t Mixer::mixVoice(Voice& v, float* out, size_t frames) {
  const bool stereo = v.reader.channels() == 2;
  size_t done = 0;
  while (done < frames && !v.finished && !v.reader.starved()) {
    std::span<const int16_t> samples = v.reader.read(frames - done);
    float* at = out + done * Mixer::kOutputChannels;
    if (stereo)
      mixSamples<2>(v, samples, at);
    else
      mixSamples<1>(v, samples, at);
    done += samples.size() / (stereo ? 2 : 1);
    // With two plays left, the first end rewinds and the loop goes on filling this same buffer,
    // which leaves no gap; the second end finishes the voice.
    if (!v.reader.atEnd()) continue;
    if (--v.playsLeft == 0) {
      finish(v);
    } else {
      v.reader.rewind();
    }
  }
  return done;
}

void Mixer::decodeUnlocked(Voice& v, std::unique_lock<std::mutex>& lock) {
  decoding_ = true;
  lock.unlock();
  v.reader.decode();
  lock.lock();
  // Cleared under the lock, which the mix then keeps until its next decode or its end. A waiting
  // removal therefore gets through only between mixes, and the indexes and references used in
  // `mix` stay valid.
  decoding_ = false;
  decoded_.notify_all();
}

void Mixer::waitForDecoding(std::unique_lock<std::mutex>& lock) {
  decoded_.wait(lock, [this] { return !decoding_; });
}

template <int Channels>
void Mixer::mixSamples(Voice& v, std::span<const int16_t> samples, float* out) {
  const size_t frames = samples.size() / Channels;
  for (size_t f = 0; f < frames; ++f) {
    const float left = samples[f * Channels] * PcmBuffer::kScale;
    // For mono, `Channels - 1` is 0, so both sides take the same sample.
    const float right = samples[f * Channels + Channels - 1] * PcmBuffer::kScale;
    out[2 * f] += left * v.left.next();
    out[2 * f + 1] += right * v.right.next();
  }
}

void Mixer::finish(Voice& v) {
  v.finished = true;
  finished_.push_back(v.id);
}

float Mixer::softClip(float x) {
  float magnitude = std::fabs(x);
  if (magnitude <= kKnee) return x;
  // The curve leaves the knee with slope 1, so there is no corner. For x = -1 the magnitude bends
  // to 0.75 + 0.25 * tanh(1), about 0.94, and the sign is put back: -0.94.
  float bent = kKnee + (1 - kKnee) * std::tanh((magnitude - kKnee) / (1 - kKnee));
  return std::copysign(bent, x);
}

}  // namespace platform::media
