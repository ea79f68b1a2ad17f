/*
 * Answers containment queries for the native display list and registers the adapter with the
 * runtime. Unlike a plain container, a stage target accepts whatever it is asked about.
 */
#include "gestures/extensions/native/NativeDisplayListAdapter.h"

#include "platform/display/Stage.h"

namespace gestures::extensions::native {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;

bool NativeDisplayListAdapter::contains(runtime::Object* object) const {
  runtime::Ref<DisplayObject> target = typedTarget();
  // This test precedes the casts of the argument, so a stage returns true even for null or for an
  // object that is not a DisplayObject.
  if (dynamic_cast<platform::display::Stage*>(target.get())) return true;
  auto* container = dynamic_cast<DisplayObjectContainer*>(target.get());
  auto* child = dynamic_cast<DisplayObject*>(object);
  return container && child && container->contains(runtime::Ref<DisplayObject>(child));
}

RUNTIME_DEFINE_CLASS(NativeDisplayListAdapter,
                     "gestures.extensions.native::NativeDisplayListAdapter",
                     c.base<runtime::Object>().factoryFn([](std::span<const runtime::Value> args) {
                       // An empty argument list produces an adapter with a null target, which
                       // contains nothing.
                       DisplayObject* target = args.empty() ? nullptr : args[0].as<DisplayObject>();
                       return runtime::Ref<runtime::Object>(runtime::make<NativeDisplayListAdapter>(
                           runtime::Ref<DisplayObject>(target)));
                     }))

}  // namespace gestures::extensions::native
