#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "runtime/core/Conversions.h"

namespace platform::geom {

// "(x=1, y=2)": the text form of the geometry classes.
inline std::string fieldsText(std::initializer_list<std::pair<const char*, double>> fields) {
  std::string text = "(";
  for (const auto& [name, value] : fields) {
    if (text.size() > 1) text += ", ";
    text += std::string(name) + "=" + runtime::numberToString(value);
  }
  return text + ")";
}

}  // namespace platform::geom
