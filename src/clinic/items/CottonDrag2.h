#pragma once

#include <string>

#include "clinic/items/Cotton.h"

namespace clinic::items {

// A cotton pad of the ear case. It lies invisible on its cup until picked up, takes a little wax
// with every wipe and, when full, opens the bin's lid.
class CottonDrag2 : public Cotton {
  RUNTIME_CLASS
 public:
  CottonDrag2();

  void makeGraphics() override;
  virtual void useStick(const std::string&) {}
  virtual void movetozero() {}
  // One wipe; false once the pad is full.
  virtual bool addDirt();

  runtime::Ref<engine::display::Image> stic_dirt;
  bool ready = true;
};

}  // namespace clinic::items
