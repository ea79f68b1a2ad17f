#include "platform/media/Sound.h"

#include <cmath>

#include "platform/events/Event.h"
#include "platform/events/IOErrorEvent.h"
#include "platform/media/AudioEngine.h"
#include "platform/media/FileBytes.h"
#include "runtime/core/Error.h"

namespace platform::media {

using runtime::Ref;

namespace {

// The frame `ms` into a sound of `frames` frames; NaN and negative times start at the beginning.
size_t frameAt(double ms, size_t frames) {
  double frame = std::floor(ms * PcmBuffer::kRate / 1000);
  if (!(frame > 0)) return 0;
  return frame < static_cast<double>(frames) ? static_cast<size_t>(frame) : frames;
}

}  // namespace

void Sound::loadCompressedDataFromByteArray(const Ref<runtime::ByteArray>& bytes,
                                            uint32_t bytesLength) {
  if (!bytes) runtime::raise<runtime::TypeError>("Parameter bytes must be non-null.", 2007);
  std::span<const uint8_t> view = bytes->readView(bytesLength);
  data_ = SoundData::fromMp3({view.begin(), view.end()});
  bytes_ = bytesLength;
}

void Sound::load(const std::string& path) {
  Ref<Sound> self(this);
  std::function<void()> report;
  try {
    auto bytes = readFileBytes(path);
    if (!bytes) runtime::raise<runtime::IOError>("Cannot read the sound file " + path + ".");
    auto size = static_cast<uint32_t>(bytes->size());
    auto data = SoundData::fromMp3(std::move(*bytes));
    report = [self, data, size] {
      self->data_ = data;
      self->bytes_ = size;
      self->dispatchEvent(runtime::make<events::Event>(events::Event::COMPLETE));
    };
  } catch (const runtime::Exception& e) {
    std::string text = e.error() ? e.error()->message() : e.what();
    report = [self, text] {
      self->dispatchEvent(
          runtime::make<events::IOErrorEvent>(events::IOErrorEvent::IO_ERROR, false, false, text));
    };
  }
  AudioEngine::instance().post(std::move(report));
}

Ref<SoundChannel> Sound::play(double startTime, int loops, const Ref<SoundTransform>& transform) {
  if (!data_) return nullptr;
  auto channel = runtime::make<SoundChannel>();
  size_t startFrame = frameAt(startTime, data_->frames());
  uint32_t plays = loops > 1 ? static_cast<uint32_t>(loops) : 1;
  Ref<SoundTransform> initial = transform ? transform : runtime::make<SoundTransform>();
  bool started = channel->start(data_, startFrame, plays, *initial);
  return started ? channel : nullptr;
}

RUNTIME_DEFINE_CLASS(Sound, "platform.media::Sound",
                     c.base<events::EventDispatcher>()
                         .factory<>()
                         .accessor("length", &Sound::length)
                         .accessor("bytesLoaded", &Sound::bytesLoaded)
                         .accessor("bytesTotal", &Sound::bytesTotal)
                         .method("loadCompressedDataFromByteArray",
                                 &Sound::loadCompressedDataFromByteArray)
                         .method("load", &Sound::load)
                         .method("play", &Sound::play))

}  // namespace platform::media
