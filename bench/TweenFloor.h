#pragma once

#include "runtime/core/ClassInfo.h"

namespace bench {

// A tween target with x, y and alpha behind virtual setters defined in another translation unit,
// so that the floor loop pays for a real call as the tween engine does.
class Mover : public runtime::Object {
  RUNTIME_CLASS
 public:
  double x() const { return x_; }
  virtual void setX(double v);
  double y() const { return y_; }
  virtual void setY(double v);
  double alpha() const { return alpha_; }
  virtual void setAlpha(double v);

 private:
  double x_ = 0, y_ = 0, alpha_ = 1;
};

}  // namespace bench
