#pragma once

#include <string>

#include "clinic/patient/Child.h"
#include "clinic/scene/ICursorMoveable.h"
#include "clinic/scene/Registered.h"
#include "clinic/shell/StageVO.h"
#include "engine/display/Button.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchEvent.h"
#include "engine/extensions/PexParticleSystem.h"
#include "platform/geom/Point.h"

namespace clinic::table {
class Table;
}

namespace clinic::scene {

// The play scene of one visit, built for a case index of the stage list: the patient, the
// case table with its tools, the exit button; the hub of the drag callbacks, and the finale
// that ends the visit and returns to the menu.
class ChildScene : public engine::display::Sprite, public ICursorMoveable {
  RUNTIME_CLASS
 public:
  explicit ChildScene(int stageIndex);

  void dispose() override;
  void exitStageBut(engine::events::Event* event);
  void exitStage(engine::events::Event* event = nullptr);
  void addParticles();
  void healthyChild();
  void itemPickup(engine::display::DisplayObject* tool);
  void itemMove(engine::display::DisplayObject* tool);
  void itemDrop(engine::display::DisplayObject* tool);
  void update(const platform::geom::Point&) override {}
  void onTouch(engine::events::TouchEvent* event);
  // The single entry of the finale; a visit has one finale, later calls do nothing.
  void showFinal();
  void delayedFinal();
  void showFinalPopup();

  runtime::Ref<patient::Child> child;
  runtime::Ref<platform::geom::Point> center = runtime::make<platform::geom::Point>(192, 256);
  runtime::Ref<shell::StageVO> stageData;
  runtime::Ref<engine::display::Button> exitBut;
  runtime::Ref<engine::extensions::PexParticleSystem> starsP;

  // The running case's table and the running scene (cleared when it is disposed).
  static inline Registered<table::Table> tablo;
  static inline Registered<ChildScene> childScene;

 private:
  bool finalShown_ = false;
};

}  // namespace clinic::scene
