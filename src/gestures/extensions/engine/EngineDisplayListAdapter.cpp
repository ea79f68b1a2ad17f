/*
 * Answers containment queries for the GPU engine's display tree and registers the adapter with the
 * runtime. Both casts give null for a null or foreign object, so such input yields false rather
 * than an error.
 */
#include "gestures/extensions/engine/EngineDisplayListAdapter.h"

#include "engine/display/DisplayObjectContainer.h"

namespace gestures::extensions::engine {

using ::engine::display::DisplayObject;
using ::engine::display::DisplayObjectContainer;

bool EngineDisplayListAdapter::contains(runtime::Object* object) const {
  runtime::Ref<DisplayObject> target = typedTarget();
  auto* container = dynamic_cast<DisplayObjectContainer*>(target.get());
  auto* child = dynamic_cast<DisplayObject*>(object);
  // A target that is not a container yields false for every object, even for itself.
  return container && child && container->contains(child);
}

RUNTIME_DEFINE_CLASS(EngineDisplayListAdapter,
                     "gestures.extensions.engine::EngineDisplayListAdapter",
                     c.base<runtime::Object>().factoryFn([](std::span<const runtime::Value> args) {
                       // Without arguments the adapter gets a null target, for which contains()
                       // returns false.
                       DisplayObject* target = args.empty() ? nullptr : args[0].as<DisplayObject>();
                       return runtime::Ref<runtime::Object>(runtime::make<EngineDisplayListAdapter>(
                           runtime::Ref<DisplayObject>(target)));
                     }))

}  // namespace gestures::extensions::engine
