#pragma once

#include <string>

#include "runtime/core/ClassInfo.h"
#include "runtime/core/DynamicObject.h"

namespace platform::net {

// Name/value pairs in form encoding ("a=1&b=two%20words"). A name given more than once holds an
// Array of its values.
class URLVariables : public runtime::DynamicObject {
  RUNTIME_CLASS
 public:
  explicit URLVariables(const std::string& source = "");

  // Adds the pairs of `source`; a piece without "=" raises Error 2101.
  void decode(const std::string& source);
  // The pairs in form encoding, in the order they were added.
  std::string toString() const override;
};

}  // namespace platform::net
