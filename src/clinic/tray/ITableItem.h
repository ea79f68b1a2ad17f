#pragma once

#include "runtime/core/ClassInfo.h"

namespace clinic::tray {

// What the tray asks of everything that stands in its row: the press look, its pictures, and the
// steps of handing its tool out and taking it back.
class ITableItem {
  RUNTIME_INTERFACE
 public:
  virtual ~ITableItem() = default;
  virtual void touchBegin() = 0;
  virtual void touchEnd() = 0;
  virtual void makeGraphics() = 0;
  virtual void startState() = 0;
  virtual void startDragState() = 0;
  virtual void stopDragState() = 0;
  virtual void setupDragItem() = 0;
};

}  // namespace clinic::tray
