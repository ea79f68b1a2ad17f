/*
 * Loads the stage list and turns it into records: load starts the request, onXmlLoad parses the
 * answer and fills the list, and one of two signals reports the outcome. Listeners should be on
 * the signals before load is called, as the outcome is only dispatched, not repeated for
 * latecomers.
 */
#include "clinic/shell/StagesProxy.h"

#include "platform/events/ErrorEvent.h"
#include "runtime/core/Error.h"
#include "runtime/core/Trace.h"
#include "runtime/core/WeakMethod.h"
#include "runtime/formats/XMLList.h"

namespace clinic::shell {

using runtime::Ref;

RUNTIME_DEFINE_CLASS(StagesProxy, "clinic.shell::StagesProxy", c.base<runtime::Object>())

StagesProxy::StagesProxy()
    : onComplete(runtime::make<signals::Signal>()), onError(runtime::make<signals::Signal>()) {}

void StagesProxy::load() {
  xmlLoader = runtime::make<platform::net::URLLoader>();
  // Weakly bound: the loader is ours, and would otherwise hold us in a cycle.
  xmlLoader->addEventListener(platform::events::Event::COMPLETE,
                              runtime::weakMethod(this, &StagesProxy::onXmlLoad));
  xmlLoader->addEventListener(platform::events::IOErrorEvent::IO_ERROR,
                              runtime::weakMethod(this, &StagesProxy::errorAction));
  // The request goes out last, when both listeners are in place to hear how it ends.
  xmlLoader->load(runtime::make<platform::net::URLRequest>(kFile));
}

Ref<StageVO> StagesProxy::getStage(int index) const {
  // The list is empty until the file is parsed, so before that every index gives null.
  if (index < 0 || index >= getStagesQuantity()) return nullptr;
  return stages[static_cast<size_t>(index)];
}

void StagesProxy::onXmlLoad(platform::events::Event*) {
  // Marks the arrival of the file, not its success: it stays true when the parse below fails.
  xmlloaded = true;
  try {
    xml = runtime::XML::parse(xmlLoader->data().toString());
  } catch (const runtime::Exception& e) {
    // A list cut short would leave start-up waiting: it fails like a missing one.
    onError->dispatch(runtime::make<platform::events::ErrorEvent>(
        platform::events::ErrorEvent::ERROR, false, false,
        std::string(kFile) + ": " + runtime::describeException(e)));
    return;
  }
  auto list = xml->child("stages")->child("stage");
  for (uint32_t i = 0; i < list->length(); ++i) {
    stages.push_back(runtime::make<StageVO>(list->at(i), static_cast<int>(i)));
  }
  // Dispatched after the loop, so listeners find the whole list.
  onComplete->dispatch(std::span<const runtime::Value>());
}

void StagesProxy::errorAction(platform::events::IOErrorEvent* e) {
  runtime::trace("errorAction", e->text());
  onError->dispatch(Ref<platform::events::IOErrorEvent>(e));
}

}  // namespace clinic::shell
