#pragma once

#include <string>

#include "runtime/core/ClassInfo.h"
#include "runtime/core/Value.h"

namespace syslib {

// Writes values as text and reads them back, with its own layout settings.
class Serializer {
  RUNTIME_INTERFACE
 public:
  virtual ~Serializer() = default;
  virtual std::string serialize(const runtime::Value& value) = 0;
  virtual runtime::Value deserialize(const std::string& source) = 0;
  virtual int prettyIndent() const = 0;
  virtual void setPrettyIndent(int value) = 0;
  virtual bool prettyPrinting() const = 0;
  virtual void setPrettyPrinting(bool value) = 0;
  virtual std::string indentor() const = 0;
  virtual void setIndentor(const std::string& value) = 0;
};

}  // namespace syslib
