#pragma once

#include <string>
#include <vector>

#include "clinic/items/DragItem.h"
#include "clinic/table/Table.h"

namespace testkit {

// A tool of the test table: a picture with the common pick-up and put-back; a throw-away tool
// goes into the table's bin when dropped instead of returning home.
class TestTool : public clinic::items::DragItem {
 public:
  TestTool(std::string toolType, const std::string& texture, bool throwAway);
  void startDrag(const platform::geom::Point& touchPoint) override;
  void stopDrag() override;

  bool throwAway;
};

// The smallest case table: 0.5 s after the case starts it slides the suitcase in, which hands
// out a tool that returns home and a napkin that is thrown away.
class TestTable : public clinic::table::Table {
 public:
  void create() override;
  void handOut();

  runtime::Ref<TestTool> thermometer, napkin;
  int handOuts = 0;
};

}  // namespace testkit
