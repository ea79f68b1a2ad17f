#pragma once

#include <vector>

#include "runtime/core/Object.h"
#include "signals/IOnceSignal.h"
#include "signals/SlotList.h"

namespace signals {

// A listener list with declared value classes, tested at every dispatch. Listeners added here
// run once; a dispatch calls the most recently added listener first.
class OnceSignal : public runtime::Object, public virtual IOnceSignal {
  RUNTIME_CLASS
 public:
  // One Array argument is the list of classes itself; otherwise the arguments are.
  explicit OnceSignal(std::vector<runtime::Value> valueClasses = {});
  // Puts the given classes through the (overridable) valueClasses setter.
  void initObject() override;

  runtime::Ref<runtime::Array> valueClasses() const override { return valueClasses_; }
  void setValueClasses(const runtime::Ref<runtime::Array>& value) override;
  uint32_t numListeners() const override { return slots_->length(); }
  runtime::Ref<ISlot> addOnce(const runtime::Ref<runtime::Function>& listener) override;
  runtime::Ref<ISlot> remove(const runtime::Ref<runtime::Function>& listener) override;
  void removeAll() override { slots_ = SlotList::NIL(); }
  using IOnceSignal::dispatch;
  void dispatch(std::span<const runtime::Value> valueObjects) override;

 protected:
  virtual runtime::Ref<ISlot> registerListener(const runtime::Ref<runtime::Function>& listener,
                                               bool once = false);
  virtual bool registrationPossible(const runtime::Ref<runtime::Function>& listener, bool once);
  // The count and class tests of a dispatch.
  void verifyValues(std::span<const runtime::Value> valueObjects) const;
  // Calls every slot of the list as it is now; changes made meanwhile apply from the next call.
  void executeSlots(std::span<const runtime::Value> valueObjects);

  runtime::Ref<runtime::Array> valueClasses_;
  runtime::Ref<SlotList> slots_ = SlotList::NIL();
};

}  // namespace signals
