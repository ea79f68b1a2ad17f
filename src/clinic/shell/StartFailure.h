#pragma once

#include <string>

#include "platform/events/Event.h"
#include "runtime/core/Function.h"

namespace clinic::shell {

// A file the game cannot do without is missing or damaged: the failure goes to the
// uncaught-error path and a plain message naming the file shows over whatever is on screen
// (the launch movie, the loading screen), one at a time. Where the game has somewhere to go
// back to, the message says so and a tap on it removes it and calls `onBack`; without
// `onBack` it stays.
class StartFailure {
 public:
  using Callback = runtime::Ref<runtime::Function>;

  // An error event whose text names the file.
  static void report(const runtime::Ref<platform::events::Event>& event,
                     const Callback& onBack = nullptr);
  // A file that was read but cannot be used: `file` as the game names it, `why` the decoder's
  // or parser's complaint.
  static void reportDamaged(const std::string& file, const std::string& why,
                            const Callback& onBack = nullptr);
  // The same, the complaint being an error event's text.
  static void reportDamaged(const std::string& file, const platform::events::Event& event);
};

}  // namespace clinic::shell
