#pragma once

#include <string>
#include <vector>

#include "runtime/core/Array.h"
#include "runtime/core/Date.h"
#include "runtime/core/DynamicObject.h"

namespace syslib::serializers::esl {

// The literal texts of the built-in kinds of value; arrays and objects follow the settings of
// the shared serializer.
class BuiltinSerializer {
 public:
  static std::string emitString(const std::string& value);
  static std::string emitDate(const runtime::Date& value);
  static std::string emitArray(const runtime::Array& value);
  static std::string emitObject(const runtime::Object& value);

 private:
  static std::string nested(const runtime::Value& value);
  static std::string layout(const std::string& open, const std::vector<std::string>& parts,
                            const std::string& close);
};

}  // namespace syslib::serializers::esl
