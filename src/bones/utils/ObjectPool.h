#pragma once

#include <algorithm>
#include <vector>

#include "runtime/core/Object.h"

namespace bones::utils {

// A process-wide pool of reusable objects of one class, without a size limit. `T::clear` resets
// an object for reuse.
template <class T>
class ObjectPool {
 public:
  // The object returned last, or a new one.
  static runtime::Ref<T> borrow() {
    if (items().empty()) return runtime::make<T>();
    runtime::Ref<T> object = items().back();
    items().pop_back();
    return object;
  }
  // Clears the object and keeps it once.
  static void giveBack(const runtime::Ref<T>& object) {
    object->clear();
    if (std::find(items().begin(), items().end(), object) == items().end())
      items().push_back(object);
  }
  // Clears the pooled objects from the last to the first and forgets them.
  static void clear() {
    for (auto it = items().rbegin(); it != items().rend(); ++it) (*it)->clear();
    items().clear();
  }
  static size_t size() { return items().size(); }

 private:
  static std::vector<runtime::Ref<T>>& items() {
    static std::vector<runtime::Ref<T>> pool;
    return pool;
  }
};

}  // namespace bones::utils
