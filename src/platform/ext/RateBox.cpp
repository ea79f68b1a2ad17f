/*
 * Holds the one shared rating prompt in a function-local static, which stays null until `create`
 * fills it.
 */
#include "platform/ext/RateBox.h"

namespace platform::ext {

void RateBox::create(Settings settings) {
  instance() = runtime::make<RateBox>(std::move(settings));
}

runtime::Ref<RateBox> RateBox::rateBox() {
  return instance();
}

runtime::Ref<RateBox>& RateBox::instance() {
  static runtime::Ref<RateBox> box;
  return box;
}

}  // namespace platform::ext
