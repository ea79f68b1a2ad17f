#pragma once

#include <string>

#include "runtime/core/ClassInfo.h"

namespace platform::display {

// Options of a load. Images are always decoded completely before "complete", so the decoding
// policy and the policy-file flag change nothing here.
class LoaderContext : public runtime::Object {
  RUNTIME_CLASS
 public:
  explicit LoaderContext(bool checkPolicyFile = false) : checkPolicyFile(checkPolicyFile) {}
  bool checkPolicyFile;
  std::string imageDecodingPolicy = "onDemand";
};

}  // namespace platform::display
