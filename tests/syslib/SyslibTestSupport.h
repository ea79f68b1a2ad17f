#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "runtime/core/Array.h"
#include "runtime/core/Error.h"

namespace syslib_test {

inline runtime::Ref<runtime::Array> array(std::initializer_list<runtime::Value> items) {
  return runtime::make<runtime::Array>(items);
}

// The message of the error `f` throws; empty when it throws nothing.
inline std::string messageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const runtime::Exception& e) {
    return e.error()->message();
  }
  return "";
}

}  // namespace syslib_test
