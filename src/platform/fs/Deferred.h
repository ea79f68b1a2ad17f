#pragma once

#include <functional>

namespace platform::fs {

// Work that must not run inside the call that asks for it: it runs once, through the
// application's guard, in the next "loads" phase of the loop (the current frame's, when that
// phase has not run yet).
class Deferred {
 public:
  static void post(std::function<void()> task);
};

}  // namespace platform::fs
