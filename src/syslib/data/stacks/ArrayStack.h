/*
 * Declares a stack on top of ArrayCollection, whose array holds the elements. Size, emptiness and
 * clearing are passed straight to the collection, so both views of the object agree.
 */
#pragma once

#include "syslib/data/Stack.h"
#include "syslib/data/collections/ArrayCollection.h"

namespace syslib::data::stacks {

// Last-in-first-out stack; the end of the array is the top.
class ArrayStack : public collections::ArrayCollection, public virtual Stack {
  RUNTIME_CLASS
 public:
  // The elements of an initial array keep their order, so its last one is on top.
  explicit ArrayStack(const runtime::Value& init = runtime::null) : ArrayCollection(init) {}

  runtime::Value clone() override;
  uint32_t size() override { return ArrayCollection::size(); }
  bool isEmpty() override { return ArrayCollection::isEmpty(); }
  void clear() override { ArrayCollection::clear(); }
  runtime::Value peek() override;
  int search(const runtime::Value& o) override;
  void push(const runtime::Value& o) override;
  runtime::Value pop() override;
};

}  // namespace syslib::data::stacks
