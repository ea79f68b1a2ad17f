#pragma once

#include <cstdint>
#include <string>

#include "runtime/core/Object.h"
#include "signals/ISlot.h"

namespace signals {

// Immutable singly linked list of slots. Every change builds a new list and shares what it can
// with the old one, so a dispatch walks the list it started with whatever its listeners do.
class SlotList : public runtime::Object {
  RUNTIME_CLASS
 public:
  // The one empty list that ends every list.
  static const runtime::Ref<SlotList>& NIL();

  explicit SlotList(runtime::Ref<ISlot> head, runtime::Ref<SlotList> tail = nullptr);

  uint32_t length() const;
  runtime::Ref<SlotList> prepend(const runtime::Ref<ISlot>& slot);
  runtime::Ref<SlotList> append(const runtime::Ref<ISlot>& slot);
  runtime::Ref<SlotList> insertWithPriority(const runtime::Ref<ISlot>& slot);
  runtime::Ref<SlotList> filterNot(const runtime::Ref<runtime::Function>& listener);
  bool contains(const runtime::Ref<runtime::Function>& listener) const;
  runtime::Ref<ISlot> find(const runtime::Ref<runtime::Function>& listener) const;
  std::string toString() const override;

  // Nodes never change once an operation has returned them.
  runtime::Ref<ISlot> head;
  runtime::Ref<SlotList> tail;
  bool nonEmpty = false;

 private:
  struct EmptyTag {};
  explicit SlotList(EmptyTag) {}

  // The first node whose slot has the listener, or the empty list.
  const SlotList* nodeOf(const runtime::Function* listener) const;
  // Fresh copies of the nodes from this one up to `end` (exclusive), followed by `rest`.
  runtime::Ref<SlotList> copyFront(const SlotList* end, runtime::Ref<SlotList> rest) const;
};

}  // namespace signals
