/*
 * Sets the contract for stacks of untyped values. It stands apart from Collection and offers no
 * general add or remove, so elements go in by push and out by pop or clear.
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

class Stack : public virtual ::syslib::Cloneable,
              public virtual Iterable,
              public virtual ::syslib::Serializable {
  RUNTIME_INTERFACE
 public:
  virtual ~Stack() = default;
  virtual uint32_t size() = 0;
  virtual runtime::Value pop() = 0;
  virtual bool isEmpty() = 0;
  virtual int search(const runtime::Value& o) = 0;
  virtual void push(const runtime::Value& o) = 0;
  virtual runtime::Value peek() = 0;
  virtual void clear() = 0;
};

}  // namespace syslib::data
