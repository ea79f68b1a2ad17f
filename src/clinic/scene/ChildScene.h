#pragma once

#include "clinic/shell/Background.h"
#include "engine/display/Sprite.h"

namespace clinic::scene {

// The patient scene of one case (its index in the stage list). For now it shows the room and
// the case record it was opened with; the visit itself comes later.
class ChildScene : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  explicit ChildScene(int id);

  int id() const { return id_; }

 private:
  int id_;
  runtime::Ref<shell::Background> background_;
};

}  // namespace clinic::scene
