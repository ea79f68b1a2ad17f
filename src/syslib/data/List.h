/*
 * Extends the collection contract with access by position and with bulk operations that take
 * another collection. Those arguments are plain pointers, so the signatures transfer no ownership
 * and permit null.
 */
#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/Array.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/Value.h"
#include "syslib/data/Collection.h"

namespace syslib::data {

class List : public virtual Collection {
  RUNTIME_INTERFACE
 public:
  virtual ~List() = default;
  virtual bool addAll(Collection* c) = 0;
  virtual runtime::Value set(uint32_t index, const runtime::Value& o) = 0;
  virtual bool containsAll(Collection* c) = 0;
  // The default start is the largest int, so a backward search need not know the size first.
  virtual int lastIndexOf(const runtime::Value& o, int fromIndex = 2147483647) = 0;
  virtual void addAt(uint32_t index, const runtime::Value& o) = 0;
  virtual runtime::Value removeAt(uint32_t id, int len = 1) = 0;
  virtual runtime::Value removeRange(uint32_t fromIndex, uint32_t toIndex) = 0;
  virtual bool retainAll(Collection* c) = 0;
  virtual runtime::Ref<List> subList(uint32_t fromIndex, uint32_t toIndex) = 0;
};

}  // namespace syslib::data
