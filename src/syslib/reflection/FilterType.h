/*
 * Packs listing options into one integer, with each query masking out its own group of bits, so
 * values from different groups can be combined.
 */
#pragma once

#include "syslib/Enum.h"

namespace syslib::reflection {

// What a class description lists: bits 0-3 the member sources, 4-7 declared-only, 8-11 statics.
class FilterType : public Enum {
  RUNTIME_CLASS
 public:
  explicit FilterType(int value = 0, std::string name = "") : Enum(value, std::move(name)) {}

  // Together with usePrototypeInfo, source 0 means both, 1 prototype only, and 2 or more traits
  // only.
  bool useTraitInfo() const { return (_value & 0xF) != 1; }
  // True for 0x00 and 0x10, false from 0x20 up.
  bool showDeclared() const { return (_value & 0xF0) < 0x20; }
  bool usePrototypeInfo() const { return (_value & 0xF) < 2; }
  bool showStatic() const { return (_value & 0xF00) != 0; }
  bool showInherited() const { return (_value & 0xF0) == 0; }

  static const runtime::Ref<FilterType>& none();
  static const runtime::Ref<FilterType>& prototypeOnly();
  static const runtime::Ref<FilterType>& traitOnly();
  static const runtime::Ref<FilterType>& declaredOnly();
  static const runtime::Ref<FilterType>& includeStatic();
};

}  // namespace syslib::reflection
