#pragma once

#include "clinic/items/Cleaner.h"

namespace clinic::items {

// The tooth brush: no loop and no working animation of its own.
class CleanerDrag2 : public Cleaner {
  RUNTIME_CLASS
 public:
  CleanerDrag2();

  void makeGraphics() override;
  void startDrag(const platform::geom::Point& grab) override;

 protected:
  Home home() const override { return {0.3, 0, 0}; }
};

}  // namespace clinic::items
