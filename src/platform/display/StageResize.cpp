/*
 * Ties a layout callback to the resize event of the stage its object stands on. The follower
 * subscribes when the object is added and unsubscribes when it is removed.
 */
#include "platform/display/StageResize.h"

#include "platform/display/Stage.h"

namespace platform::display {

using events::Event;

void StageResize::follow(DisplayObject& object, std::function<void()> layout) {
  auto follower = runtime::make<StageResize>(object, std::move(layout));
  object.addEventListener(Event::ADDED_TO_STAGE,
                          runtime::method(follower.get(), &StageResize::onAdded));
  object.addEventListener(Event::REMOVED_FROM_STAGE,
                          runtime::method(follower.get(), &StageResize::onRemoved));
  // An object already on a stage has had its added event, so the subscription is made at once.
  if (object.stage()) follower->onAdded(nullptr);
}

StageResize::StageResize(DisplayObject& object, std::function<void()> layout)
    : object_(object), layout_(std::move(layout)) {}

void StageResize::onAdded(Event*) {
  // Remembered so that onRemoved unsubscribes from this same stage, whatever the object's stage is
  // by then.
  stage_ = runtime::WeakRef<Stage>(object_.stage());
  // Held by the stage only while the object stands on it.
  if (Stage* stage = stage_.get())
    stage->addEventListener(Event::RESIZE, runtime::method(this, &StageResize::onResize));
}

void StageResize::onRemoved(Event*) {
  if (Stage* stage = stage_.get())
    stage->removeEventListener(Event::RESIZE, runtime::method(this, &StageResize::onResize));
  stage_ = {};
}

void StageResize::onResize(Event*) {
  if (object_.stage()) layout_();
}

}  // namespace platform::display
