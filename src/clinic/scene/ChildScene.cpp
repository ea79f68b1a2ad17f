#include "clinic/scene/ChildScene.h"

#include "clinic/shell/Game.h"
#include "runtime/core/Trace.h"

namespace clinic::scene {

RUNTIME_DEFINE_CLASS(ChildScene, "clinic.scene::ChildScene", c.base<engine::display::Sprite>())

ChildScene::ChildScene(int id) : id_(id) {
  auto record = shell::Game::stagesProxy() ? shell::Game::stagesProxy()->getStage(id) : nullptr;
  runtime::trace("ChildScene", id, record ? record->id : std::string("(no record)"));
  background_ = runtime::make<shell::Background>();
  background_->setX(shell::Game::center()->x);
  background_->setY(shell::Game::center()->y);
  addChild(background_.get());
}

}  // namespace clinic::scene
