#pragma once

#include <functional>
#include <string>

#include "runtime/core/Error.h"

namespace engine::testing {

// The message of the runtime error `f` raises, or "no error".
inline std::string errorMessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const runtime::Exception& e) {
    return e.error() ? e.error()->message() : "not an Error";
  }
  return "no error";
}

}  // namespace engine::testing
