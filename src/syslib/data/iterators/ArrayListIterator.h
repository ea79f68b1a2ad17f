/*
 * Declares the list cursor and the state it needs to notice foreign changes.
 */
#pragma once

#include "syslib/data/ListIterator.h"
#include "syslib/data/lists/ArrayList.h"

namespace syslib::data::iterators {

// Two-way cursor over an ArrayList that fails fast when the list changes behind its back.
class ArrayListIterator : public runtime::Object, public virtual ListIterator {
  RUNTIME_CLASS
 public:
  ArrayListIterator(runtime::Ref<lists::ArrayList> list, const runtime::Value& position = 0);

  runtime::Value remove() override;
  void checkForComodification();
  void reset() override;
  runtime::Value key() override;
  void set(const runtime::Value& o) override;
  uint32_t nextIndex() override;
  void add(const runtime::Value& o) override;
  int previousIndex() override;
  bool hasNext() override;
  bool hasPrevious() override;
  runtime::Value next() override;
  runtime::Value previous() override;
  void seek(const runtime::Value& position) override;

 private:
  // Index of the element next() returns; equal to the list's size at the end.
  uint32_t _key = 0;
  // The list's modCount() as last seen by this iterator.
  double _expectedModCount = 0;
  // Index set() and remove() work on, or -1 when there is none.
  int _listast = -1;
  runtime::Ref<lists::ArrayList> _list;
};

}  // namespace syslib::data::iterators
