/*
 * Holds the shared state of the gesture framework and hands out its managers and adapters. Each
 * operation reaches that state through one accessor, which sets up the native defaults on first
 * use. The managers are created when first asked for, and a gesture target gets its own adapter,
 * built from the class of the registered one.
 */
#include "gestures/core/GestureKit.h"

#include <utility>
#include <vector>

#include "gestures/core/GesturesManager.h"
#include "gestures/core/TouchesManager.h"
#include "gestures/extensions/native/NativeDisplayListAdapter.h"
#include "gestures/extensions/native/NativeTouchHitTester.h"
#include "platform/display/DisplayObject.h"
#include "runtime/core/Error.h"
#include "runtime/core/Reflect.h"

namespace gestures::core {

using runtime::Ref;

// Adapters stay in registration order, which decides lookups. Both managers are null until first
// requested.
struct GestureKit::State {
  std::vector<std::pair<const runtime::ClassInfo*, Ref<IDisplayListAdapter>>>
      displayListAdaptersMap;
  Ref<IInputAdapter> inputAdapter;
  Ref<TouchesManager> touchesManager;
  Ref<GesturesManager> gesturesManager;
};

GestureKit::State& GestureKit::state() {
  static State s;
  static bool initialized = false;
  if (!initialized) {
    // Set before the call because initClass comes back here through the registration functions;
    // otherwise the calls would recurse without end.
    initialized = true;
    initClass();
  }
  return s;
}

void GestureKit::initClass() {
  addTouchHitTester(runtime::make<extensions::native::NativeTouchHitTester>(), 0);
  addDisplayListAdapter(&platform::display::DisplayObject::staticClassInfo(),
                        runtime::make<extensions::native::NativeDisplayListAdapter>());
}

void GestureKit::addDisplayListAdapter(const runtime::ClassInfo* targetClass,
                                       const Ref<IDisplayListAdapter>& adapter) {
  auto& map = state().displayListAdaptersMap;
  if (!targetClass || !adapter) runtime::raise("Argument error: both arguments required.");
  for (auto& [cls, registered] : map) {
    if (cls == targetClass) {
      // A replacement keeps the position of the entry it replaces.
      registered = adapter;
      return;
    }
  }
  map.emplace_back(targetClass, adapter);
}

void GestureKit::addTouchHitTester(const Ref<ITouchHitTester>& hitTester, int priority) {
  touchesManager()->addTouchHitTester(hitTester, priority);
}

void GestureKit::removeTouchHitTester(const Ref<ITouchHitTester>& hitTester) {
  touchesManager()->removeInputAdapter(hitTester);
}

Ref<IInputAdapter> GestureKit::inputAdapter() {
  return state().inputAdapter;
}

void GestureKit::setInputAdapter(const Ref<IInputAdapter>& value) {
  State& s = state();
  if (value == s.inputAdapter) return;
  // Stored before init runs, so inputAdapter already returns the new adapter during it. Null just
  // clears the slot.
  s.inputAdapter = value;
  if (!value) return;
  // The manager has to be in place before init starts the adapter.
  value->setTouchesManager(touchesManager());
  value->init();
}

Ref<TouchesManager> GestureKit::touchesManager() {
  State& s = state();
  if (!s.touchesManager) {
    // The touches manager is built on the gestures manager, so that one is obtained first.
    Ref<GesturesManager> gestures = gesturesManager();
    s.touchesManager = runtime::make<TouchesManager>(gestures);
  }
  return s.touchesManager;
}

Ref<GesturesManager> GestureKit::gesturesManager() {
  State& s = state();
  if (!s.gesturesManager) s.gesturesManager = runtime::make<GesturesManager>();
  return s.gesturesManager;
}

Ref<IDisplayListAdapter> GestureKit::getDisplayListAdapter(runtime::Object* object) {
  if (!object) return nullptr;
  // The first matching entry wins, even if a later one names a closer class.
  for (const auto& [cls, adapter] : state().displayListAdaptersMap) {
    if (object->classInfo().isSubclassOf(*cls)) return adapter;
  }
  return nullptr;
}

Ref<IDisplayListAdapter> GestureKit::createGestureTargetAdapter(
    const Ref<runtime::Object>& target) {
  Ref<IDisplayListAdapter> registered = getDisplayListAdapter(target.get());
  // A null target also ends here, since the lookup returns null for it.
  if (!registered) {
    runtime::Value value(target);
    runtime::raise("Cannot create adapter for target " + value.toString() + " of type " +
                   runtime::getQualifiedClassName(value) + ".");
  }
  // The registered adapter only supplies its class; a new instance is constructed with the target
  // as its sole argument.
  runtime::Value args[] = {runtime::Value(target)};
  return runtime::dynamicRef<IDisplayListAdapter>(registered->reflect().construct(args));
}

}  // namespace gestures::core
