/*
 * Applies a set of named values to a display object, one entry after another.
 */
#include "clinic/shell/setParams.h"

namespace clinic::shell {

void setParams(engine::display::DisplayObject& target, const runtime::DynamicObject& params) {
  for (const auto& [name, value] : params.entries()) target.setProperty(name, value);
}

}  // namespace clinic::shell
