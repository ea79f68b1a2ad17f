#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundMixer.h"
#include "platform/media/ToneMp3.h"

namespace platform::media {

// Tests run under the virtual clock, so sounds go to the silent sink and end at exact times.
class SoundFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    app::Clock::setVirtual(true);
    app().runFrames(1);
  }
  void TearDown() override {
    SoundMixer::stopAll();
    SoundMixer::setSoundTransform(runtime::make<SoundTransform>());
    app().runFrames(1);  // lets the master gain settle and pending reports go out
  }

  static app::Application& app() { return app::Application::instance(); }

  static runtime::Ref<Sound> tone(double frequency, double ms, double amplitude = 0.25) {
    auto bytes = runtime::make<runtime::ByteArray>(ToneMp3::encode(frequency, ms, amplitude));
    auto sound = runtime::make<Sound>();
    sound->loadCompressedDataFromByteArray(bytes, bytes->length());
    return sound;
  }

  // The clock times at which `target` dispatches `type`.
  static std::shared_ptr<std::vector<double>> recordTimes(events::EventDispatcher& target,
                                                          const std::string& type) {
    auto times = std::make_shared<std::vector<double>>();
    target.addEventListener(
        type, runtime::fn([times](runtime::Value) { times->push_back(app::Clock::now()); }));
    return times;
  }
};

}  // namespace platform::media
