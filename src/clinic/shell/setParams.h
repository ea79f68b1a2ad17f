#pragma once

#include "engine/display/DisplayObject.h"
#include "runtime/core/DynamicObject.h"

namespace clinic::shell {

// Sets each named property of `target` to its value, through the class's property table.
void setParams(engine::display::DisplayObject& target, const runtime::DynamicObject& params);

}  // namespace clinic::shell
