#pragma once

#include "clinic/items/CupDrag.h"
#include "clinic/items/NapkinDarg.h"
#include "clinic/items/SeawaterDrag.h"
#include "clinic/items/SpoonDrag.h"
#include "clinic/items/Spray2Drag.h"
#include "clinic/items/ThermometerDrag.h"
#include "clinic/table/Table.h"
#include "engine/display/Image.h"
#include "tools/display/ParticleSystem.h"

namespace clinic::table {

// The cold case: fever, a runny nose and a sore throat. The table leads the player through the
// thermometer, a remedy (syrup or tea), three napkins, the sea-water nose spray and the throat
// spray, stepping the fever reading down on the way.
class ColdTable : public Table {
  RUNTIME_CLASS
 public:
  ColdTable();

  void setupChild(patient::Child* child) override;
  void create() override;
  // States only move forward: -1 to 6.
  void setState(int id) override;
  void dispose() override;

  // Tool creators, each handed to the suitcase.
  void initThermometer();
  void initCup();
  void initDrugs();
  void initNapkin();
  void createNewNapkin();
  void createSeawater();
  void initSpray();

  // Drag callbacks.
  void startDragThermo(items::DragItem* tool);
  void stopDragThermo(items::DragItem* tool);
  void onCupStart(items::DragItem* tool);
  void onMoveCup();
  void onStopCup(items::DragItem* tool);
  void onSpoonStopDrag(items::DragItem* tool);
  void onStopDragNapkin(items::DragItem* tool);
  void onStartDragSpray(items::DragItem* tool);
  void onStopSprayDrag(items::DragItem* tool);
  void startSprayDrag(items::DragItem* tool);
  void stopSprayDrag(items::DragItem* tool);
  void spoonComplete();

  // The camera on the thermometer's reading and back.
  void zoomtermo();
  void retuntonormal();
  void removeNapkin();

  runtime::Ref<items::Spray2Drag> spray;
  runtime::Ref<items::NapkinDarg> napkinTool;
  int state = -2;
  runtime::Ref<items::SeawaterDrag> seawater;
  runtime::Ref<engine::display::Image> box;
  runtime::Ref<items::ThermometerDrag> thermometer;
  runtime::Ref<items::CupDrag> cup;
  runtime::Ref<items::SpoonDrag> spoon;
  runtime::Ref<engine::display::Image> bottle;
  runtime::Ref<tools::display::ParticleSystem> prt_smoke;
  bool spoonOk = false;

 private:
  using Creator = void (ColdTable::*)();
  // Slides the suitcase in after `delay` s; opening it runs `creator` once.
  void handOver(Creator creator, double delay);
  // Steps 3 and 4 of every creator: the tool on the table, the suitcase above it.
  void place(items::DragItem* tool, double x, double y,
             const runtime::Ref<runtime::Function>& onStart,
             const runtime::Ref<runtime::Function>& onStop,
             const runtime::Ref<runtime::Function>& onMove = nullptr);
  void popIn(const runtime::Ref<engine::display::DisplayObject>& target, double duration,
             runtime::Ref<runtime::DynamicObject> to);
  void thankYou();
  void remedyTaken(items::DragItem* tool);
  void readingLater(int reading);
};

}  // namespace clinic::table
