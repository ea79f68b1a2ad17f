#include "platform/media/Sound.h"

#include <cmath>

#include "platform/app/Worker.h"
#include "platform/events/Event.h"
#include "platform/events/IOErrorEvent.h"
#include "platform/media/AudioEngine.h"
#include "platform/media/FileBytes.h"
#include "platform/media/Mp3Decoder.h"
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
  setData(SoundData::fromMp3({view.begin(), view.end()}, 0), bytesLength);
}

void Sound::load(const std::string& path) {
  Ref<Sound> self(this);
  std::function<void()> report;
  try {
    auto bytes = readFileBytes(path);
    if (!bytes) runtime::raise<runtime::IOError>("Cannot read the sound file " + path + ".");
    auto size = static_cast<uint32_t>(bytes->size());
    auto data = SoundData::fromMp3(std::move(*bytes), 0);
    report = [self, data, size] {
      self->setData(data, size);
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

void Sound::setData(std::shared_ptr<const SoundData> data, uint32_t bytes) {
  data_ = std::move(data);
  bytes_ = bytes;
  decoding_ = false;
}

void Sound::decodeForLaterPlays() {
  if (decoding_ || data_->pcm() || data_->frames() >= SoundData::kStreamFrames) return;
  decoding_ = true;
  std::shared_ptr<const SoundData> streamed = data_;
  Ref<Sound> self(this);
  app::Worker::instance().post<std::shared_ptr<const SoundData>>(
      [streamed]() -> std::shared_ptr<const SoundData> {
        auto pcm = Mp3Decoder::decodeQuietly(streamed->mp3());
        // A damaged stream decodes shorter than its length: it goes on streaming.
        if (!pcm || pcm->frames() != streamed->frames()) return nullptr;
        return SoundData::fromPcm(std::move(*pcm));
      },
      [self, streamed](std::shared_ptr<const SoundData>& decoded) {
        if (decoded && self->data_ == streamed) self->data_ = decoded;
      });
}

Ref<SoundChannel> Sound::play(double startTime, int loops, const Ref<SoundTransform>& transform) {
  if (!data_) return nullptr;
  decodeForLaterPlays();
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
