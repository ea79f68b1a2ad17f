#pragma once

#include "syslib/formatters/Formattable.h"

namespace syslib::data::maps {

// Text of a map: its key:value pairs joined by "," between braces.
class MapFormatter : public runtime::Object, public virtual formatters::Formattable {
  RUNTIME_CLASS
 public:
  std::string format(const runtime::Value& value = runtime::null) override;
};

// The package's shared formatter.
MapFormatter& formatter();

}  // namespace syslib::data::maps
