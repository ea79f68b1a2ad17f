#pragma once

#include <vector>

#include "gestures/core/IDisplayListAdapter.h"

namespace gestures::core {

// What the adapters of every display tree share: a weakly held target, so that an adapter never
// keeps its display object alive, and the walk up the parents of objects of tree `D`.
template <class D>
class DisplayTreeAdapter : public runtime::Object, public IDisplayListAdapter {
 public:
  explicit DisplayTreeAdapter(const runtime::Ref<D>& target) : target_(target) {}

  runtime::Ref<runtime::Object> target() const override { return target_.lock(); }

  std::vector<runtime::Ref<runtime::Object>> getHierarchy(
      runtime::Object* genericTarget) const override {
    std::vector<runtime::Ref<runtime::Object>> hierarchy;
    for (runtime::Object* o = dynamic_cast<D*>(genericTarget); o;
         o = static_cast<D*>(o)->parent()) {
      hierarchy.emplace_back(o);
    }
    return hierarchy;
  }

 protected:
  runtime::Ref<D> typedTarget() const { return target_.lock(); }

 private:
  runtime::WeakRef<D> target_;
};

}  // namespace gestures::core
