#pragma once

#include "clinic/items/Drill.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"

namespace clinic::items {

// The whitening drill: its head turns while held and its eye lights while it works.
class CleanerDrag3 : public Drill {
  RUNTIME_CLASS
 public:
  CleanerDrag3();
  // Also takes the head off the juggler.
  void dispose() override;

  void makeGraphics() override;
  void startDrag(const platform::geom::Point& grab) override;
  void startUsig() override;
  void stopUsig() override;

  runtime::Ref<engine::display::MovieClip> head;
  runtime::Ref<engine::display::Image> kotasEye;

 protected:
  Home home() const override { return {0.05, -40, -1.23}; }
  void leaving() override;
  void arrived() override;
};

}  // namespace clinic::items
