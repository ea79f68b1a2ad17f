#pragma once

#include <functional>
#include <string>
#include <vector>

#include "clinic/items/DragItem.h"
#include "clinic/patient/Child.h"
#include "clinic/scene/ICursorMoveable.h"
#include "clinic/scene/Registered.h"
#include "clinic/scene/ToolsBehavior.h"
#include "clinic/shell/StageVO.h"
#include "engine/display/Button.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchEvent.h"
#include "engine/extensions/PexParticleSystem.h"
#include "engine/extensions/PixelMaskDisplayObject.h"
#include "platform/geom/Point.h"
#include "tools/display/ParticleSystem.h"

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
  // The case table of each stage id, matched exactly in this order.
  struct CaseTable {
    std::string id;
    std::function<runtime::Ref<table::Table>()> create;
  };
  static std::vector<CaseTable>& caseTables();

  // A stage without a case table is refused: logged, and the scene returns to the menu.
  explicit ChildScene(int stageIndex);

  void dispose() override;
  void exitStageBut(engine::events::Event* event);
  // Leaves the visit once; later calls do nothing.
  void exitStage(engine::events::Event* event = nullptr);
  void addParticles();
  void healthyChild();
  void itemPickup(items::DragItem* tool);
  void itemMove(items::DragItem* tool);
  void itemDrop(items::DragItem* tool);
  void update(const platform::geom::Point&) override {}
  void onTouch(engine::events::TouchEvent* event);
  // The single entry of the finale; a visit has one finale, later calls do nothing.
  void showFinal();
  void delayedFinal();
  void showFinalPopup();
  // Runs when a tool did its job; nothing reacts to it.
  void toolsUsedOk() {}

  runtime::Ref<patient::Child> child;
  runtime::Ref<patient::BodySounds> bodySound;
  runtime::Ref<platform::geom::Point> center = runtime::make<platform::geom::Point>(192, 256);
  runtime::Ref<ToolsBehavior> toolsBehavior;
  runtime::Ref<shell::StageVO> stageData;
  runtime::Ref<engine::display::Button> exitBut;
  runtime::Ref<engine::extensions::PexParticleSystem> starsP;
  runtime::Ref<engine::extensions::PexParticleSystem> creamParticles;
  // The magnified view and the inhaler's mist of the free-play tools; no case fills them.
  runtime::Ref<engine::extensions::PixelMaskDisplayObject> maskedDisplayObject;
  runtime::Ref<tools::display::ParticleSystem> inhalatorPrt;

  // The running case's table and the running scene (cleared when it is disposed).
  static inline Registered<table::Table> tablo;
  static inline Registered<ChildScene> childScene;

 private:
  void build(table::Table& table);
  void addExitButton();
  // The exit button follows the screen's top-right corner.
  void placeCorner(engine::events::Event* e);
  void startIdleBehaviour();
  // Leaves for the menu once the switch that brought this scene has ended.
  void refuse(engine::events::Event* event);

  bool finalShown_ = false;
  bool leaving_ = false;
};

}  // namespace clinic::scene
