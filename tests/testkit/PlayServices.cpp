/*
 * Draws the plain filled rectangle that stands in for the outside components, at the size asked
 * for.
 */
#include "testkit/PlayServices.h"

namespace testkit {

PlayServices::Object PlayServices::panel(double width, double height) {
  auto sprite = runtime::make<platform::display::Sprite>();
  sprite->graphics()->beginFill(0x88CCEE);
  sprite->graphics()->drawRect(0, 0, width, height);
  sprite->graphics()->endFill();
  return sprite;
}

}  // namespace testkit
