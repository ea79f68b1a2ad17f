#include "platform/media/SoundTransform.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace platform::media {

Mixer::Gain SoundTransform::gain() const {
  double volume = volume_ > 0 && std::isfinite(volume_) ? volume_ : 0;
  double pan = pan_ == pan_ ? std::clamp(pan_, -1.0, 1.0) : 0;
  return {static_cast<float>(volume * std::min(1.0, 1 - pan)),
          static_cast<float>(volume * std::min(1.0, 1 + pan))};
}

namespace {
double argumentOr(std::span<const runtime::Value> args, size_t i, double fallback) {
  return i < args.size() && !args[i].isUndefined() ? args[i].toNumber() : fallback;
}
}  // namespace

RUNTIME_DEFINE_CLASS(SoundTransform, "platform.media::SoundTransform",
                     c.base<runtime::Object>()
                         .factoryFn([](std::span<const runtime::Value> args) {
                           return runtime::Ref<runtime::Object>(runtime::make<SoundTransform>(
                               argumentOr(args, 0, 1), argumentOr(args, 1, 0)));
                         })
                         .accessor("volume", &SoundTransform::volume, &SoundTransform::setVolume)
                         .accessor("pan", &SoundTransform::pan, &SoundTransform::setPan))

}  // namespace platform::media
