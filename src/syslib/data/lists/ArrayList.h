/*
 * Declares a list whose changes can be noticed from outside through modCount(). Iterators from
 * listIterator() note the count when made and raise a ConcurrencyError if a later check finds it
 * different.
 */
#pragma once

#include "syslib/data/List.h"
#include "syslib/data/ListIterator.h"
#include "syslib/data/collections/ArrayCollection.h"

namespace syslib::data::lists {

// Indexed list with a modification counter that its list iterators watch.
class ArrayList : public collections::ArrayCollection, public virtual List {
  RUNTIME_CLASS
 public:
  // An unsigned integer sets the initial length; other values are left to ArrayCollection.
  explicit ArrayList(const runtime::Value& init = runtime::null);

  bool addAll(Collection* c) override;
  runtime::Value remove(const runtime::Value& o) override;
  void clear() override;
  runtime::Value clone() override;
  bool add(const runtime::Value& o) override;
  bool containsAll(Collection* c) override { return ArrayCollection::containsAll(c); }
  bool retainAll(Collection* c) override { return ArrayCollection::retainAll(c); }

  // The huge default is cut to the last index, so the search covers the whole list.
  int lastIndexOf(const runtime::Value& o, int fromIndex = 2147483647) override;
  runtime::Value removeAt(uint32_t id, int len = 1) override;
  void ensureCapacity(uint32_t capacity);
  runtime::Value removeRange(uint32_t fromIndex, uint32_t toIndex) override;
  runtime::Value set(uint32_t index, const runtime::Value& o) override;
  int modCount() const { return _modCount; }
  // Iterators test for equality, so writing a value other than the one they noted makes their next
  // check raise.
  void setModCount(int i) { _modCount = i; }
  runtime::Ref<ListIterator> listIterator(uint32_t position = 0);
  void addAt(uint32_t index, const runtime::Value& o) override;
  runtime::Ref<List> subList(uint32_t fromIndex, uint32_t toIndex) override;

 protected:
  // Only compared for equality by iterators; its size has no meaning of its own.
  int _modCount = 0;

 private:
  [[noreturn]] void outOfSize(const std::string& operation, const std::string& argument,
                              uint32_t index);
};

}  // namespace syslib::data::lists
