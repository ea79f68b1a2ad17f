#pragma once

#include <string>

#include "clinic/patient/Body.h"
#include "clinic/patient/Face.h"
#include "clinic/scene/ICursorMoveable.h"
#include "clinic/shell/Background.h"
#include "engine/display/Sprite.h"

namespace clinic::patient {

// Stand-in patient until the real one is built: the room, a body and a head, registered as
// `Scene.child`. The patient scene uses only the members declared here.
class Child : public engine::display::Sprite, public scene::ICursorMoveable {
  RUNTIME_CLASS
 public:
  explicit Child(const std::string& stageId);
  void update(const platform::geom::Point&) override {}

  runtime::Ref<shell::Background> background;
  runtime::Ref<Body> body;
  runtime::Ref<Face> face;
};

}  // namespace clinic::patient
