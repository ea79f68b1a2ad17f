#pragma once

#include <string>

namespace platform::input {

// The system pointer: its cursor ("auto", "arrow", "button", "hand", "ibeam", mapped to SDL's
// system cursors) and visibility. Changes reach SDL once its video part runs.
class Mouse {
 public:
  static const std::string& cursor();
  // ArgumentError 2008 for a name that is not a cursor.
  static void setCursor(const std::string& name);
  static void hide();
  static void show();
  // Whether a pointer with a cursor exists; the window layer says so.
  static bool supportsCursor();
  static void setSupportsCursor(bool v);

 private:
  struct State {
    std::string cursor = "auto";
    bool supportsCursor = true;
  };
  static State& state();
  static void apply();
};

}  // namespace platform::input
