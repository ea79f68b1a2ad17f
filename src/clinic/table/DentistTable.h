#pragma once

#include <vector>

#include "clinic/items/CleanerDrag.h"
#include "clinic/items/CleanerDrag2.h"
#include "clinic/items/CleanerDrag3.h"
#include "clinic/items/DentistNapkinDarg.h"
#include "clinic/items/SyringeDrag.h"
#include "clinic/patient/props/Microbe.h"
#include "clinic/table/Table.h"

namespace clinic::table {

// The toothache case: the cheek is tapped (state 1: zoom in, the mouth opens), the germs are
// pulled off, the first cleaner cleans the teeth (state 2), the whitening drill takes the caries
// away (state 3), and the syringe comes; the bad tooth ends the case from the mouth.
class DentistTable : public Table {
  RUNTIME_CLASS
 public:
  DentistTable();
  // Also ends the tools' fade-outs, whose completion refers to the table.
  void dispose() override;

  void setupChild(patient::Child* child) override;
  void setState(int state) override;
  // Brings the first cleaner once every germ is pulled off.
  void chekMicrobs();
  // The napkin box with the bib napkin on it; no step of the case calls it.
  void initBox();
  // Steps to 1 a second after the napkin is on and the kerchief is taken off; no step of the
  // case puts the napkin on.
  void checkState1();
  void initCleaner();
  void initCleaner2();
  void initCleaner3();
  void initSyringe();
  void stoptCarCleaning(const runtime::Ref<items::DragItem>& tool);
  void startYringe(const runtime::Ref<items::DragItem>& tool);
  void stopSyringe(const runtime::Ref<items::DragItem>& tool);

  runtime::Ref<items::CleanerDrag> cleaner;
  runtime::Ref<items::SyringeDrag> syringe;
  runtime::Ref<items::CleanerDrag2> cleaner2;
  runtime::Ref<items::CleanerDrag3> cleaner3;
  runtime::Ref<patient::Child> child;
  runtime::Ref<engine::display::Image> box;
  runtime::Ref<items::DentistNapkinDarg> napkin;
  std::vector<runtime::Ref<patient::props::Microbe>> microbs;

 private:
  // Puts a new tool on the table, popping in from scale 0.1 to `scale` at its home.
  void handOut(items::DragItem& tool, double x, double y, double scale, const char* sound);
  void fadeOut(const runtime::Ref<items::DragItem>& tool);
  // Slides the suitcase in 1 s from now; `creator` runs once when it has opened.
  void bringNext(const runtime::Ref<runtime::Function>& creator);
  void moveToSyringe();
  void showSiluet(bool visible);
};

}  // namespace clinic::table
