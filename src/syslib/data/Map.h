/*
 * Sets the contract for key-to-value containers with untyped keys and values. A map is Iterable
 * but not a Collection, so code that accepts either, such as the ArrayCollection constructor,
 * reads it through its iterator.
 */
#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/Array.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/Value.h"
#include "syslib/Cloneable.h"
#include "syslib/Serializable.h"
#include "syslib/data/Iterable.h"

namespace syslib::data {

class Map : public virtual ::syslib::Cloneable,
            public virtual Iterable,
            public virtual ::syslib::Serializable {
  RUNTIME_INTERFACE
 public:
  virtual ~Map() = default;
  virtual bool containsKey(const runtime::Value& key) = 0;
  virtual uint32_t size() = 0;
  virtual bool isEmpty() = 0;
  virtual runtime::Value remove(const runtime::Value& o) = 0;
  virtual runtime::Ref<runtime::Array> getKeys() = 0;
  // Separate from the inherited iterator, so an implementation must supply both walks.
  virtual runtime::Ref<Iterator> keyIterator() = 0;
  virtual runtime::Value put(const runtime::Value& key, const runtime::Value& value) = 0;
  virtual bool containsValue(const runtime::Value& value) = 0;
  virtual void clear() = 0;
  virtual runtime::Value get(const runtime::Value& key) = 0;
  virtual runtime::Ref<runtime::Array> getValues() = 0;
  // Takes a plain pointer, which may be null and carries no ownership.
  virtual void putAll(Map* m) = 0;
};

}  // namespace syslib::data
