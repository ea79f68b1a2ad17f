/*
 * Maps display objects to a pair of callbacks and runs them from touch events. addTap stores a
 * registration under the object and attaches a shared listener; that listener looks the
 * registration up again at each event, so replacing the registration changes the callbacks without
 * a new listener.
 */
#include "tools/utils/TouchUtil.h"

#include "engine/events/TouchPhase.h"
#include "runtime/core/Error.h"

namespace tools::utils {

using engine::events::TouchPhase;

runtime::Ref<runtime::Dictionary>& TouchUtil::registry() {
  static runtime::Ref<runtime::Dictionary> reg;
  return reg;
}

// One function object serves every registration, so that removeTap hands removeEventListener the
// same listener that addTap attached.
const runtime::Ref<runtime::Function>& TouchUtil::listener() {
  static const runtime::Ref<runtime::Function> f =
      runtime::fn([](runtime::Ref<engine::events::TouchEvent> e) { onTouch(*e); });
  return f;
}

void TouchUtil::init() {
  if (!registry()) registry() = runtime::make<runtime::Dictionary>();
}

runtime::DynamicObject* TouchUtil::registrationOf(engine::display::DisplayObject& displayObject) {
  // Before the first registration there is no dictionary, and the answer is the same as for an
  // unknown object.
  if (!registry()) return nullptr;
  return registry()->get(runtime::Value(&displayObject)).as<runtime::DynamicObject>();
}

void TouchUtil::addTap(engine::display::DisplayObject& displayObject,
                       const runtime::Ref<runtime::Function>& onTapHandler,
                       const runtime::Ref<runtime::Function>& onReleaseHandler) {
  if (!onTapHandler) runtime::raise<runtime::ArgumentError>("Tap handler cannot be null");
  init();
  runtime::Value name =
      displayObject.name() ? runtime::Value(*displayObject.name()) : runtime::Value(runtime::null);
  registry()->set(runtime::Value(&displayObject),
                  runtime::vars({{"name", name},
                                 {"displayObject", runtime::Value(&displayObject)},
                                 {"onTapHandler", onTapHandler},
                                 {"onReleaseHandler", onReleaseHandler}}));
  displayObject.addEventListener(engine::events::TouchEvent::TOUCH, listener());
}

void TouchUtil::removeTap(engine::display::DisplayObject& displayObject) {
  runtime::DynamicObject* reg = registrationOf(displayObject);
  if (!reg) return;
  reg->get("displayObject")
      .as<engine::display::DisplayObject>()
      ->removeEventListener(engine::events::TouchEvent::TOUCH, listener());
  // This comes last because `reg` is a bare pointer into the registry, and removing the entry may
  // free it.
  registry()->remove(runtime::Value(&displayObject));
}

void TouchUtil::onTouch(engine::events::TouchEvent& e) {
  auto* target = dynamic_cast<engine::display::DisplayObject*>(e.currentTarget());
  engine::events::TouchEvent::TouchList touches = e.getTouches(target);
  if (touches.empty()) return;
  // Only the first touch on the object counts; further fingers are ignored, as are phases other
  // than began and ended.
  const std::string& phase = touches[0]->phase();
  runtime::DynamicObject* reg = target ? registrationOf(*target) : nullptr;
  if (!reg) return;
  if (phase == TouchPhase::BEGAN)
    call(reg->get("onTapHandler"));
  else if (phase == TouchPhase::ENDED)
    call(reg->get("onReleaseHandler"));
}

void TouchUtil::call(const runtime::Value& handler) {
  // The reference keeps the function alive during its own call, even if it removes the
  // registration that held it. A null release handler fails the cast and is skipped.
  if (auto* f = handler.as<runtime::Function>()) runtime::Ref<runtime::Function>(f)->call({});
}

}  // namespace tools::utils
