#include "clinic/patient/Child.h"

#include "clinic/scene/Scene.h"

namespace clinic::patient {

RUNTIME_DEFINE_CLASS(Child, "clinic.patient::Child", c.base<engine::display::Sprite>())

Child::Child(const std::string&)
    : background(runtime::make<shell::Background>()),
      body(runtime::make<Body>()),
      face(runtime::make<Face>()) {
  scene::Scene::child = this;
  addChild(background.get());
  addChild(body.get());
  face->setY(-40);
  addChild(face.get());
}

}  // namespace clinic::patient
