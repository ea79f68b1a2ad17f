#pragma once

#include "runtime/core/ClassInfo.h"

namespace clinic::patient::props {

// What the cleaning rules ask of every tooth in the open mouth: the dirt fades while `clean`
// runs and pauses at `stopCleaning`; the caries shrink the same way with `clean2`.
class ITooth {
  RUNTIME_INTERFACE
 public:
  virtual ~ITooth() = default;
  virtual void setIsClean(bool value) = 0;
  virtual bool isClean() const = 0;
  virtual void stopCleaning() = 0;
  virtual void stopCleaning2() = 0;
  virtual void clean() = 0;
  virtual void clean2() = 0;
};

}  // namespace clinic::patient::props
