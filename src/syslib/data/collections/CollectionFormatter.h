#pragma once

#include "syslib/formatters/Formattable.h"

namespace syslib::data::collections {

// Text of a collection: its elements joined by "," between braces.
class CollectionFormatter : public runtime::Object, public virtual formatters::Formattable {
  RUNTIME_CLASS
 public:
  std::string format(const runtime::Value& value = runtime::null) override;
};

// The package's shared formatter.
CollectionFormatter& formatter();

}  // namespace syslib::data::collections
