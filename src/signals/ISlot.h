/*
 * Declares the contract between a signal and one registered listener: the signal looks slots up by
 * listener and runs them on dispatch.
 */
#pragma once

#include <span>

#include "runtime/core/Array.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/Function.h"

namespace signals {

// One listener registered with a signal, as signals and slot lists see it.
class ISlot {
  RUNTIME_INTERFACE
 public:
  virtual ~ISlot() = default;

  virtual const runtime::Ref<runtime::Function>& listener() const = 0;
  virtual void setListener(runtime::Ref<runtime::Function> value) = 0;
  virtual const runtime::Ref<runtime::Array>& params() const = 0;
  virtual void setParams(runtime::Ref<runtime::Array> value) = 0;
  // OnceSignal compares this with the kind requested when a listener is registered again; a
  // mismatch raises an error.
  virtual bool once() const = 0;
  virtual int priority() const = 0;
  virtual bool enabled() const = 0;
  virtual void setEnabled(bool value) = 0;
  virtual void execute0() = 0;
  virtual void execute1(const runtime::Value& value) = 0;
  // OnceSignal passes the same span to each slot in turn.
  virtual void execute(std::span<const runtime::Value> valueObjects) = 0;
  virtual void remove() = 0;
};

}  // namespace signals
