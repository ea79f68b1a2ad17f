/*
 * Publishes the newest dentist-case body through the scene's static pointer as soon as it is
 * constructed.
 */
#include "clinic/patient/BodyDentist.h"

#include "clinic/scene/Scene.h"

namespace clinic::patient {

RUNTIME_DEFINE_CLASS(BodyDentist, "clinic.patient::BodyDentist", c.base<Body>())

BodyDentist::BodyDentist() {
  scene::Scene::dentistBody = this;
}

}  // namespace clinic::patient
