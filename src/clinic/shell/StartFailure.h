#pragma once

#include <string>

#include "platform/events/Event.h"

namespace clinic::shell {

// A file the game cannot do without is missing or damaged: the failure goes to the
// uncaught-error path and a plain message naming the file shows over whatever is on screen
// (the launch movie, the loading screen), one at a time.
class StartFailure {
 public:
  // An error event whose text names the file.
  static void report(const runtime::Ref<platform::events::Event>& event);
  // A file that was read but cannot be used: `file` as the game names it, `why` the decoder's
  // or parser's complaint.
  static void reportDamaged(const std::string& file, const std::string& why);
  // The same, the complaint being an error event's text.
  static void reportDamaged(const std::string& file, const platform::events::Event& event);
};

}  // namespace clinic::shell
