#pragma once

#include "platform/events/Event.h"

namespace clinic::shell {

// A file that start-up cannot do without failed to load: the failure goes to the uncaught-error
// path and a plain message replaces the wait on the launch movie.
class StartFailure {
 public:
  static void report(const runtime::Ref<platform::events::Event>& event);
};

}  // namespace clinic::shell
