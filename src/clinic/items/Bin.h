#pragma once

#include "engine/display/DisplayObject.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/display/Sprite.h"

namespace clinic::items {

// The waste bin of a case table: opens its lid when an item is announced, swallows thrown items
// along a short arc and closes when everything announced or thrown has gone in. A tap toggles
// the lid while nothing is on its way.
class Bin : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  Bin();

  void onBinTap();
  void open();
  void close();
  // Announces an item that will be thrown in; opens the lid.
  void prepare();
  // Takes the item over and throws it in; an item thrown without an announcement counts too.
  void putInside(engine::display::DisplayObject* item);
  void addtop();
  // Stops the lid and the throws in flight and lets go of the tap area.
  void dispose() override;

  bool isOpen = false;
  bool isLocked = false;
  int itemCount = 0;
  runtime::Ref<engine::display::Image> bin;
  runtime::Ref<engine::display::MovieClip> cap;
  runtime::Ref<engine::display::Image> tp;

 private:
  void moveCap(int frame);
  void swallowed(engine::display::DisplayObject* item);

  int inFlight_ = 0;
  // Items thrown before their announcement came; the late announcement is then not counted.
  int unannounced_ = 0;
};

}  // namespace clinic::items
