/*
 * Empties every registry field, releasing the registry's references; a field added to `Scene` must
 * be cleared here too.
 */
#include "clinic/scene/Scene.h"

namespace clinic::scene {

void Scene::clear() {
  honeyTable = nullptr;
  splinterTable = nullptr;
  child = nullptr;
  childScene = nullptr;
  mushroomTable = nullptr;
  dentistTable = nullptr;
  dentistBody = nullptr;
  rentgenTable = nullptr;
  rentgenBody = nullptr;
  coldTable = nullptr;
  coldBody = nullptr;
}

}  // namespace clinic::scene
