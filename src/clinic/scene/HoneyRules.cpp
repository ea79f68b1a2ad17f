#include "clinic/scene/HoneyRules.h"

#include "clinic/items/ItemsType.h"
#include "clinic/patient/BiteBump.h"
#include "clinic/patient/Child.h"
#include "clinic/patient/Moustache.h"
#include "clinic/scene/ChildScene.h"
#include "clinic/scene/Scene.h"
#include "clinic/scene/ToolsBehavior.h"
#include "clinic/table/HoneyTable.h"

namespace clinic::scene {

using items::DragItem;
using items::ItemsType;

void HoneyRules::add(ToolRules& rules) {
  rules.add(ItemsType::CREAM, &moveCream, nullptr);
  rules.add(ItemsType::NAPKIN, &moveNapkin, nullptr);
}

void HoneyRules::moveCream(ToolsBehavior& behavior, DragItem& tool) {
  // A copy: a cleared bump may end the step, which must not disturb this walk.
  const auto bumps = Scene::honeyTable->bumps;
  for (const auto& bump : bumps) {
    if (bump->hitTest(*behavior.tipIn(*bump, tool))) bump->clear();
  }
  // The scene has no cream effect to move along.
  ChildScene* scene = ChildScene::childScene.get();
  if (scene && scene->creamParticles) {
    const auto tip = behavior.tipIn(*scene, tool);
    scene->creamParticles->setEmitterX(tip->x);
    scene->creamParticles->setEmitterY(tip->y);
  }
}

// A napkin over the honey moustache wipes it a little on every move.
void HoneyRules::moveNapkin(ToolsBehavior& behavior, DragItem& tool) {
  patient::Child* child = Scene::child.get();
  patient::Moustache* moustache = child && child->face ? child->face->moustache.get() : nullptr;
  if (moustache && moustache->hitTest(*behavior.tipIn(*moustache, tool))) moustache->clear();
}

}  // namespace clinic::scene
