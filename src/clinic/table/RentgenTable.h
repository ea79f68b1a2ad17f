#pragma once

#include "clinic/items/RentgenDrag.h"
#include "clinic/patient/RentgenWindow.h"
#include "clinic/table/Table.h"

namespace clinic::table {

// The X-ray case: the child looks through the patient with the X-ray screen, sets the broken
// bones in the bone window opened by a touch on the screen over the fracture, then puts a cast
// on the limb. The phases follow one another by callbacks; the state number is not used.
class RentgenTable : public Table {
  RUNTIME_CLASS
 public:
  RentgenTable();

  void create() override;
  void setupChild(patient::Child* child) override;
  void setState(int) override {}
  // Runs once, when the bone window reports the bones set.
  void renturnToScene();
  // The tool creator of the cast phase.
  void createGyps();
  // Also stops the screen's slide-in and a pending removal of the screen.
  void dispose() override;

  // The levels of the skeleton view's sounds, set by the screen's move rule.
  double beepLevel = 0;
  double plauciaiLevel = 0;
  double mouthLevel = 0;
  double legLevel = 0;

 private:
  void createTv();
  void onTouchH(engine::events::TouchEvent* e);
  void ontart(items::DragItem* drg);
  void removeRentgen();
  void updatemaske();
  void openWindow();
  void handOverCast();
  // Places the skeleton view's window at the screen's working tip plus an offset.
  void placeWindow(double dx, double dy);
  // The patient's room keeps its place on the screen whatever the patient's place and scale.
  void keepBackground(patient::Child& child);

  runtime::Ref<items::RentgenDrag> tv;
  runtime::Ref<patient::RentgenWindow> overlapRentgen;
};

}  // namespace clinic::table
