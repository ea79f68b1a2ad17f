#include "TrayScene.h"

#include "clinic/shell/Game.h"
#include "engine/display/Image.h"

namespace testkit {

using clinic::items::DragItem;
using runtime::Ref;

TrayScene::TrayScene(const std::vector<std::string>& names) {
  const auto& size = *clinic::shell::Game::gameSize();
  auto room = runtime::make<engine::display::Image>(
      clinic::shell::Game::assets()->getTexture("background3"));
  room->setWidth(size.width);
  room->setHeight(size.height);
  addChild(room.get());
  tray = runtime::make<clinic::tray::Tablo>(names);
  tray->setY(size.height - 130);
  addChild(tray.get());
  auto record = [](std::vector<Ref<DragItem>>& list) {
    return runtime::fn([&list](Ref<DragItem> tool) { list.push_back(tool); });
  };
  tray->init(record(pickups), record(moves), record(drops));
}

}  // namespace testkit
