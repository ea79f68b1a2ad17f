#pragma once

#include "runtime/core/Array.h"
#include "syslib/Equatable.h"
#include "syslib/data/Collection.h"

namespace syslib::data::collections {

// Collection over one array. The bulk operations use only the overridable single-element ones,
// so subclasses that replace those (the sets) inherit consistent behaviour.
class ArrayCollection : public runtime::Object,
                        public virtual Collection,
                        public virtual Equatable {
  RUNTIME_CLASS
 public:
  explicit ArrayCollection(const runtime::Value& init = runtime::null);

  virtual bool addAll(Collection* c);
  uint32_t size() override;
  virtual bool containsAll(Collection* c);
  bool isEmpty() override;
  runtime::Value remove(const runtime::Value& o) override;
  int indexOf(const runtime::Value& o, uint32_t fromIndex = 0) override;
  void clear() override;
  virtual bool retainAll(Collection* c);
  runtime::Value clone() override;
  runtime::Ref<runtime::Array> toArray() override;
  bool contains(const runtime::Value& o) override;
  runtime::Value get(const runtime::Value& key) override;
  bool add(const runtime::Value& o) override;
  std::string toString() const override;
  runtime::Ref<Iterator> iterator() override;
  std::string toSource(int indent = 0) override;
  virtual bool removeAll(Collection* c);
  bool equals(const runtime::Value& o) override;

 protected:
  // Removes, through the own iterator, the elements whose membership in `c` equals `member`.
  bool removeWhere(Collection* c, bool member);
  runtime::Ref<runtime::Array> _a;  // the elements, in order
};

}  // namespace syslib::data::collections
