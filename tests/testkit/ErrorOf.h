#pragma once

#include <functional>
#include <string>

#include "runtime/core/Error.h"

// Which runtime error a call raises, in the three forms the tests compare.
namespace testkit {

// The runtime error `f` raises; null when it returns or throws a value that is not an Error.
inline runtime::Ref<runtime::Error> raisedBy(const std::function<void()>& f) {
  try {
    f();
  } catch (const runtime::Exception& e) {
    if (!e.error()) return nullptr;
    return runtime::Ref<runtime::Error>(e.error());
  }
  return nullptr;
}

// "Kind id" of the error `f` raises ("RangeError 2006"), or "none".
inline std::string errorOf(const std::function<void()>& f) {
  runtime::Ref<runtime::Error> error = raisedBy(f);
  return error ? error->name() + " " + std::to_string(error->errorID()) : "none";
}

// "Kind: message" of the error `f` raises, or "none".
inline std::string describedErrorOf(const std::function<void()>& f) {
  runtime::Ref<runtime::Error> error = raisedBy(f);
  return error ? error->name() + ": " + error->message() : "none";
}

// The message of the error `f` raises, or "none".
inline std::string messageOf(const std::function<void()>& f) {
  runtime::Ref<runtime::Error> error = raisedBy(f);
  return error ? error->message() : "none";
}

}  // namespace testkit
