#pragma once

#include <string>

#include "runtime/core/ClassInfo.h"
#include "runtime/core/Object.h"

namespace platform::net {

// One HTTP header of a request or a response.
class URLRequestHeader : public runtime::Object {
  RUNTIME_CLASS
 public:
  explicit URLRequestHeader(std::string name = "", std::string value = "")
      : name(std::move(name)), value(std::move(value)) {}

  // A header the transport can send as it is: a non-empty token name and no line breaks or NUL
  // bytes anywhere, so that no header or request can be smuggled in.
  bool isSendable() const;

  std::string name;
  std::string value;
};

}  // namespace platform::net
