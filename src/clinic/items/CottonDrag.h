#pragma once

#include <string>

#include "clinic/items/Cotton.h"
#include "engine/display/Sprite.h"

namespace clinic::items {

// The two-ended cotton stick. A sick ear can take it in; each end cleans one ear once and then
// shows its wax. The treatment rules arm an end (`readyl`, `readyr`) once it has been away from
// its ear.
class CottonDrag : public Cotton {
  RUNTIME_CLASS
 public:
  CottonDrag();

  void makeGraphics() override;
  // Marks one end used: "left" the left end, anything else the right one.
  virtual void useStick(const std::string& side);
  // The look of the stick lying in an ear, with a touch area to pull it out by.
  virtual void movetozero();

  bool readyl = true;
  bool readyr = true;
  bool clear_l = true;
  bool clear_r = true;
  runtime::Ref<engine::display::Image> vax_left;
  runtime::Ref<engine::display::Image> vax_right;
  runtime::Ref<engine::display::Sprite> head_right;
  runtime::Ref<engine::display::Sprite> head_left;

 private:
  runtime::Ref<engine::display::Sprite> makeHead(double x, double mirror,
                                                 runtime::Ref<engine::display::Image>& wax);
};

}  // namespace clinic::items
