#pragma once

#include "platform/events/Event.h"

namespace platform::ext {

// The answer of a native dialog: `index` is the pressed button's position as text ("0", "1",
// ...), "-1" when the dialog was cancelled or could not be shown.
class NativeDialogEvent : public events::Event {
 public:
  static constexpr const char* CLOSED = "nativeDialog_closed";

  NativeDialogEvent(std::string type, std::string index)
      : Event(std::move(type)), index_(std::move(index)) {}

  const std::string& index() const { return index_; }
  runtime::Ref<events::Event> clone() const override {
    return runtime::make<NativeDialogEvent>(type(), index_);
  }

 private:
  std::string index_;
};

}  // namespace platform::ext
