#pragma once

#include <span>
#include <string>

#include "log/LogPanel.h"
#include "platform/display/Stage.h"
#include "platform/geom/Rectangle.h"

namespace logs {

// The on-screen log: one static call appends a line to a text panel on the native stage.
class Log : public platform::display::Sprite {
  RUNTIME_CLASS
 public:
  // Only `init` constructs: "Error: Instantiation failed" otherwise.
  Log();

  // Adds a new panel on top of the stage (default rectangle 0, 0, 200 × 200); a further call
  // adds a further panel, and only the newest receives lines.
  static void init(platform::display::Stage& stage,
                   const runtime::Ref<platform::geom::Rectangle>& rect = nullptr, int fontSize = 8);
  // One line: every value's text followed by one blank, then a line feed. Fails with "Error: Log
  // not initialized. Add Log.init(stage);" before init.
  static void print(std::span<const runtime::Value> values);
  template <class... A>
  static void print(const A&... values) {
    const runtime::Value list[] = {runtime::Value(), runtime::Value(values)...};
    print(std::span<const runtime::Value>(list + 1, sizeof...(A)));
  }
  // The last value set (true until then), whatever the panel shows.
  static bool visible();
  static void setVisible(bool value);
  static void setParams(const runtime::Value& params);

  static LogPanel* panel();

 private:
  struct State;
  static State& state();
};

}  // namespace logs
