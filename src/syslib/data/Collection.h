/*
 * Sets the contract for element containers that can be walked, cloned and serialized. Elements and
 * keys pass as untyped values, so implementations decide how they compare.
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

// Virtual bases leave one Iterable part in a class that inherits it by several paths.
class Collection : public virtual ::syslib::Cloneable,
                   public virtual Iterable,
                   public virtual ::syslib::Serializable {
  RUNTIME_INTERFACE
 public:
  virtual ~Collection() = default;
  virtual bool add(const runtime::Value& o) = 0;
  virtual bool isEmpty() = 0;
  virtual runtime::Value remove(const runtime::Value& o) = 0;
  virtual runtime::Value get(const runtime::Value& key) = 0;
  virtual uint32_t size() = 0;
  virtual int indexOf(const runtime::Value& o, uint32_t fromIndex = 0) = 0;
  virtual void clear() = 0;
  // May be the live storage: ArrayCollection returns its own array, so changes to it reach the
  // collection.
  virtual runtime::Ref<runtime::Array> toArray() = 0;
  virtual bool contains(const runtime::Value& o) = 0;
};

}  // namespace syslib::data
