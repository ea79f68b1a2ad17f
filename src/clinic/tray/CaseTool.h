#pragma once

#include <string>

#include "clinic/items/DragItem.h"

namespace clinic::tray {

// A case table's tool as the tray hands it out: its type, its table picture and its flags. The
// case tools themselves are built with their tables; the tray needs only what it moves and what
// its callbacks dispatch on.
class CaseTool : public items::DragItem {
  RUNTIME_CLASS
 public:
  CaseTool(const std::string& toolType, const std::string& texture, const std::string& sound);
};

}  // namespace clinic::tray
