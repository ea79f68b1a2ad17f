#pragma once

#include <vector>

#include "clinic/shell/StageVO.h"
#include "platform/events/Event.h"
#include "platform/events/IOErrorEvent.h"
#include "platform/net/URLLoader.h"
#include "signals/Signal.h"

namespace clinic::shell {

// The stage list "stages.xml": one record per `stage` element under the root's `stages`, by
// index; `onComplete` is dispatched once when the records are ready, `onError` with the IO
// error event when the file cannot be read, or with an error event when it does not parse
// (start-up cannot go on without it).
class StagesProxy : public runtime::Object {
  RUNTIME_CLASS
 public:
  static constexpr const char* kFile = "stages.xml";

  StagesProxy();

  void load();
  int getStagesQuantity() const { return static_cast<int>(stages.size()); }
  // Null outside the list.
  runtime::Ref<StageVO> getStage(int index) const;

  void onXmlLoad(platform::events::Event* e);
  void errorAction(platform::events::IOErrorEvent* e);

  runtime::Ref<platform::net::URLLoader> xmlLoader;
  runtime::Ref<runtime::XML> xml;
  bool xmlloaded = false;
  std::vector<runtime::Ref<StageVO>> stages;
  runtime::Ref<signals::Signal> onComplete;
  runtime::Ref<signals::Signal> onError;
};

}  // namespace clinic::shell
