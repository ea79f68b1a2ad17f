#pragma once

#include <string>

#include "runtime/core/Array.h"
#include "syslib/data/maps/HashMap.h"
#include "xmlmapper/TypeRegistry.h"

namespace xmlmapper_test {

// A class registered for the mapper, with members of every kind the converters handle.
class Card : public runtime::Object {
  RUNTIME_CLASS
 public:
  std::string name;
  double count = 0;
  runtime::Ref<runtime::Array> tags;
  runtime::Ref<syslib::data::maps::HashMap> extras;
  runtime::Value anything;

  int level() const { return _level; }
  void setLevel(int v) { _level = v; }
  std::string id() const { return "card"; }

  // Registers the class once, as a program registers its setup objects.
  static void use() { xmlmapper::TypeRegistry::registerClass(staticClassInfo()); }

 private:
  int _level = 0;
};

}  // namespace xmlmapper_test
