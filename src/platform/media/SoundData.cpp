#include "platform/media/SoundData.h"

#include "platform/media/Mp3Decoder.h"
#include "platform/media/Mp3Handle.h"

namespace platform::media {

std::shared_ptr<const SoundData> SoundData::fromMp3(std::vector<uint8_t> bytes,
                                                    size_t streamFrames) {
  auto data = std::make_shared<SoundData>();
  data->mp3_ = std::move(bytes);
  Mp3Handle handle(data->mp3_);
  data->channels_ = handle.channels();
  const size_t length = handle.scanLength();
  if (length >= streamFrames) {
    Mp3Decoder::checkLength(length, data->mp3_.size());
    data->frames_ = length;
    return data;
  }
  data->pcm_ = Mp3Decoder::decode(handle, data->mp3_.size());
  data->frames_ = data->pcm_->frames();
  std::vector<uint8_t>().swap(data->mp3_);  // decoded: the mp3 is not needed any more
  return data;
}

std::shared_ptr<const SoundData> SoundData::fromPcm(PcmBuffer pcm) {
  auto data = std::make_shared<SoundData>();
  data->channels_ = pcm.channels;
  data->frames_ = pcm.frames();
  data->pcm_ = std::make_shared<const PcmBuffer>(std::move(pcm));
  return data;
}

}  // namespace platform::media
