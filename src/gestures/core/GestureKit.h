#pragma once

#include "gestures/core/IDisplayListAdapter.h"
#include "gestures/core/IInputAdapter.h"
#include "gestures/core/ITouchHitTester.h"

namespace gestures::core {

class GesturesManager;
class TouchesManager;

// The framework's registry: display-list adapters by display class, hit testers, the input
// adapter and the two managers. Its class initialisation registers the native display list's
// hit tester and adapter on the first use of any of its operations.
class GestureKit {
 public:
  GestureKit() = delete;

  // Registers `adapter` for objects of `targetClass` and its subclasses; a second registration
  // for the same class replaces the first.
  static void addDisplayListAdapter(const runtime::ClassInfo* targetClass,
                                    const runtime::Ref<IDisplayListAdapter>& adapter);
  static void addTouchHitTester(const runtime::Ref<ITouchHitTester>& hitTester, int priority = 0);
  static void removeTouchHitTester(const runtime::Ref<ITouchHitTester>& hitTester);

  static runtime::Ref<IInputAdapter> inputAdapter();
  // A new adapter gets the touches manager and starts listening; the previous one is left alone.
  static void setInputAdapter(const runtime::Ref<IInputAdapter>& value);

  static runtime::Ref<TouchesManager> touchesManager();
  static runtime::Ref<GesturesManager> gesturesManager();

  // Framework-internal: the adapter registered for the object's display class, or null.
  static runtime::Ref<IDisplayListAdapter> getDisplayListAdapter(runtime::Object* object);
  // Framework-internal: a new adapter of the registered kind bound to `target`.
  static runtime::Ref<IDisplayListAdapter> createGestureTargetAdapter(
      const runtime::Ref<runtime::Object>& target);

 private:
  struct State;
  // The registry's state, initialised on first use.
  static State& state();
  static void initClass();
};

}  // namespace gestures::core
