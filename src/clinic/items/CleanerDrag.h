#pragma once

#include "clinic/items/Drill.h"
#include "clinic/patient/CreanerHead.h"

namespace clinic::items {

// The dentist drill: its head spins while it is held, with an idle loop that turns into the
// drilling loop while it works on a tooth.
class CleanerDrag : public Drill {
  RUNTIME_CLASS
 public:
  CleanerDrag();
  // Also takes the head off the juggler.
  void dispose() override;

  void makeGraphics() override;
  void startDrag(const platform::geom::Point& grab) override;
  void startUsig() override;
  void stopUsig() override;

  bool started = false;
  runtime::Ref<patient::CreanerHead> head;

 protected:
  Home home() const override { return {0.3, 0, -1.23}; }
  void leaving() override;
};

}  // namespace clinic::items
