#include "platform/media/Mixer.h"

#include <algorithm>
#include <cmath>

namespace platform::media {

Mixer::Mixer() {
  // Both lists stay within these bounds, so the audio thread never reallocates them.
  voices_.reserve(kMaxVoices);
  finished_.reserve(kMaxVoices);
}

uint32_t Mixer::add(std::shared_ptr<const PcmBuffer> pcm, size_t startFrame, uint32_t plays,
                    Gain gain) {
  std::lock_guard lock(mutex_);
  if (voices_.size() >= kMaxVoices) return 0;
  uint32_t id = nextId_++;
  Voice& v = voices_.emplace_back(Voice{id, std::move(pcm), startFrame, startFrame,
                                        std::max<uint32_t>(plays, 1), false, GainRamp(gain.left),
                                        GainRamp(gain.right)});
  if (v.frame >= v.pcm->frames()) {
    v.frame = v.pcm->frames();
    finish(v);
  }
  return id;
}

void Mixer::remove(uint32_t id) {
  std::shared_ptr<const PcmBuffer> released;  // freed after the lock
  std::lock_guard lock(mutex_);
  if (Voice* v = find(id)) {
    released = std::move(v->pcm);
    voices_.erase(voices_.begin() + (v - voices_.data()));
  }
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
  return v->frame;
}

std::vector<uint32_t> Mixer::takeFinished() {
  std::vector<uint32_t> done;
  std::vector<Voice> gone;  // released after the lock
  {
    std::lock_guard lock(mutex_);
    done.swap(finished_);
    finished_.reserve(kMaxVoices);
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
    if (!v.finished) result.push_back({v.id, v.frame, {v.left.target(), v.right.target()}});
  }
  return result;
}

void Mixer::mix(float* out, size_t frames) {
  std::fill(out, out + frames * PcmBuffer::kChannels, 0.0f);
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) mixVoice(v, out, frames);
  for (size_t f = 0; f < frames; ++f) {
    out[2 * f] = softClip(out[2 * f] * masterLeft_.next());
    out[2 * f + 1] = softClip(out[2 * f + 1] * masterRight_.next());
  }
}

void Mixer::mixVoice(Voice& v, float* out, size_t frames) {
  const float* pcm = v.pcm->samples.data();
  const size_t end = v.pcm->frames();
  for (size_t f = 0; f < frames && !v.finished; ++f) {
    out[2 * f] += pcm[2 * v.frame] * v.left.next();
    out[2 * f + 1] += pcm[2 * v.frame + 1] * v.right.next();
    if (++v.frame < end) continue;
    if (--v.playsLeft == 0) {
      finish(v);
    } else {
      v.frame = v.startFrame;
    }
  }
}

void Mixer::finish(Voice& v) {
  v.finished = true;
  finished_.push_back(v.id);
}

float Mixer::softClip(float x) {
  float magnitude = std::fabs(x);
  if (magnitude <= kKnee) return x;
  float bent = kKnee + (1 - kKnee) * std::tanh((magnitude - kKnee) / (1 - kKnee));
  return std::copysign(bent, x);
}

}  // namespace platform::media
