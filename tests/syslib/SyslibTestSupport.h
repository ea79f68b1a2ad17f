/*
 * Gives the tests a short way to build a runtime array from a braced list of values.
 */
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "runtime/core/Array.h"
#include "runtime/core/Error.h"
#include "testkit/ErrorOf.h"

namespace syslib_test {

inline runtime::Ref<runtime::Array> array(std::initializer_list<runtime::Value> items) {
  return runtime::make<runtime::Array>(items);
}

}  // namespace syslib_test
