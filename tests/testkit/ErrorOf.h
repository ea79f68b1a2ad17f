#pragma once

#include <functional>
#include <string>

#include "runtime/core/Error.h"

namespace testkit {

// "Kind id" of the runtime error `f` raises ("RangeError 2006"), or "none".
inline std::string errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const runtime::Exception& e) {
    return e.error()->name() + " " + std::to_string(e.error()->errorID());
  }
  return "none";
}

}  // namespace testkit
