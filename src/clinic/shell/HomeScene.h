#pragma once

#include "clinic/shell/MainButton.h"
#include "clinic/shell/Papke.h"
#include "engine/display/Button.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "runtime/core/Array.h"

namespace clinic::shell {

// The menu: the character choice, then the chosen patient's case folder, in one scene whose
// state is `Setup.currentScene` ("char" or "scene").
class HomeScene : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  // params[0]: true when entered from the title, false when back from a case.
  explicit HomeScene(const runtime::Ref<runtime::Array>& params);

  void seletCharacter();
  void showScenes(engine::events::Event* e);
  void seletScene();
  void exitTochars(engine::events::Event* e);
  void exitScenes(engine::events::Event* e);

  runtime::Ref<MainButton> mainButton;
  runtime::Ref<MainButton> mainButton2;
  runtime::Ref<MainButton> mainButton3;
  runtime::Ref<Papke> papke;
  runtime::Ref<engine::display::Button> exitBut;
  runtime::Ref<engine::display::Button> charBut;
  bool charselected = false;

 private:
  runtime::Ref<engine::display::Button> cornerButton(
      const char* texture, double scale, void (HomeScene::*listener)(engine::events::Event*));
  // The corner buttons follow the screen's top-right corner.
  void placeCorner(engine::events::Event* e);
  runtime::Ref<engine::display::Image> decoration(const char* texture);
  void placeCharacters(double x);
  void fadeCorner(const runtime::Ref<engine::display::Button>& out,
                  const runtime::Ref<engine::display::Button>& in);

  runtime::Ref<engine::display::Image> steto_;
  runtime::Ref<engine::display::Image> pipete_;
  runtime::Ref<engine::display::Image> glass_;
};

}  // namespace clinic::shell
