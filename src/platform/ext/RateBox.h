#pragma once

#include <string>

#include "runtime/core/Object.h"

namespace platform::ext {

// The rating-prompt extension. It counts the launches it is told of; the desktop has no store
// to rate in, so the prompt itself is never shown.
class RateBox : public runtime::Object {
 public:
  struct Settings {
    std::string iosAppId, title, message, rateNowLabel, declineLabel, neverAgainlabel;
    int minLaunchesTilPrompt = 0, minEventsTilPrompt = 0, minDaysTilPrompt = 0, coolDownDays = 0;
  };

  // Makes the one prompt (a later call replaces it).
  static void create(Settings settings);
  // The prompt made by `create`, null before.
  static runtime::Ref<RateBox> rateBox();

  void onLaunch() { ++launches_; }
  int launches() const { return launches_; }
  const Settings& settings() const { return settings_; }

  explicit RateBox(Settings settings) : settings_(std::move(settings)) {}

 private:
  static runtime::Ref<RateBox>& instance();

  Settings settings_;
  int launches_ = 0;
};

}  // namespace platform::ext
