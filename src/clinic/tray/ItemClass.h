#pragma once

namespace clinic::tray {

// The categories by which the tray groups its items on pads.
class ItemClass {
 public:
  ItemClass() = delete;

  static constexpr const char* DIAGNOSTIKS = "diagnostiks";
  static constexpr const char* MEDICNE = "medicne";
  static constexpr const char* PROPHYLACTIC = "prophylactic";
};

}  // namespace clinic::tray
