#pragma once

#include "runtime/core/Array.h"
#include "syslib/data/Iterator.h"

namespace syslib::data::iterators {

// Forward cursor over a live array: appends during a walk are visited, removals shorten it.
class ArrayIterator : public runtime::Object, public virtual Iterator {
  RUNTIME_CLASS
 public:
  explicit ArrayIterator(runtime::Ref<runtime::Array> a);
  void initObject() override;

  runtime::Value remove() override;
  bool hasNext() override;
  void reset() override;
  void seek(const runtime::Value& position) override;
  runtime::Value next() override;
  runtime::Value key() override;

 protected:
  runtime::Ref<runtime::Array> _a;  // the array walked, live: removals change it
  double _k = -1;                   // index of the element last returned; -1 before the first
};

}  // namespace syslib::data::iterators
