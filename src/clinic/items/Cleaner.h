#pragma once

#include "clinic/items/DragItem.h"

namespace clinic::items {

// What the dentist's three cleaning tools share: the put-back. A finished tool fades where it
// was let go and stays hidden and untouchable; any other fades, then pops in at home with its
// put-back sound.
class Cleaner : public DragItem {
  RUNTIME_CLASS
 public:
  void stopDrag() override;

 protected:
  struct Home {
    double fade;      // seconds of the fade-out
    double offset;    // the graphic's start position at home (x and y)
    double rotation;  // the graphic's rotation at home
  };
  virtual Home home() const = 0;
  // Runs at the start of a put-back that brings the tool home.
  virtual void leaving() {}
  // Runs when the tool has popped in at home.
  virtual void arrived() {}

 private:
  void atHome();
};

}  // namespace clinic::items
