#pragma once

#include <string>
#include <vector>

#include "clinic/items/DragItem.h"
#include "clinic/tray/Tablo.h"
#include "engine/display/Sprite.h"

namespace testkit {

// The scene the tray is tried in: the room picture with the tray along its bottom, whose pick-up,
// move and drop callbacks record the tools they receive.
class TrayScene : public engine::display::Sprite {
 public:
  explicit TrayScene(const std::vector<std::string>& names);

  runtime::Ref<clinic::tray::Tablo> tray;
  std::vector<runtime::Ref<clinic::items::DragItem>> pickups, moves, drops;
};

}  // namespace testkit
