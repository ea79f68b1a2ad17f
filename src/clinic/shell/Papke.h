#pragma once

#include <vector>

#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchEvent.h"

namespace clinic::shell {

// The case folder: the chosen patient's photo and name and five case tiles; a tile released on
// itself opens its case (its index in `buts`) 0.4 s later. An invisible area leads back.
class Papke : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  Papke();

  // Shows the current character's photo and name and enables the tiles again.
  void setup();
  void onTouch(engine::events::TouchEvent* e);
  void openScene(int index);
  void onTouchBack(engine::events::Event* e);

  std::vector<runtime::Ref<engine::display::Image>> buts;
  runtime::Ref<engine::display::Image> foto;
  runtime::Ref<engine::display::Image> namei;
  runtime::Ref<engine::display::Button> backb;
  bool sceneSelected = false;

 private:
  void chooseTile(engine::display::Image& tile);
};

}  // namespace clinic::shell
