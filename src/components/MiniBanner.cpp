/*
 * Waits for the web content check and shows its result. The constructor hooks onproxyComplete to
 * the proxy's completion and update callbacks; that method prefers the bitmap to the movie and
 * reports an error when there is neither. Scaling needs both a bitmap and a stage, which can come
 * in either order, so it is tried when each arrives.
 */
#include "components/MiniBanner.h"

#include <algorithm>

#include "components/WebProxy.h"
#include "platform/app/Timeouts.h"
#include "platform/display/Stage.h"
#include "runtime/core/Trace.h"
#include "runtime/core/WeakMethod.h"

namespace components {

using platform::events::Event;

MiniBanner::MiniBanner(runtime::Ref<runtime::Function> onComplete,
                       runtime::Ref<runtime::Function> onError, bool autoScale)
    : _onComplete(std::move(onComplete)), _onError(std::move(onError)), _autoScale(autoScale) {
  WebProxy::verbose = true;
  WebProxy::init();
  // The proxy's hooks outlive the banner (the next banner takes them over): held weakly.
  auto fetch = runtime::weakMethod(this, &MiniBanner::onproxyComplete);
  // A check that has already finished gets a 30 ms timer instead of a direct call, so the
  // constructor returns before the owner's callbacks run.
  if (WebProxy::isComplete)
    platform::app::setTimeout(fetch, 30);
  else
    WebProxy::onComplete = fetch;
  // The listener lives in this banner's own list, so `this` outlives it.
  addedListener_ = runtime::fn([this](Event*) { onAddedToStage(); });
  addEventListener(Event::ADDED_TO_STAGE, addedListener_);
  WebProxy::onUpdateBanner = fetch;
}

void MiniBanner::onproxyComplete() {
  runtime::traceLine("Complete");
  if (WebProxy::miniBanerBitmap) {
    _bitmap = WebProxy::miniBanerBitmap;
    addChild(_bitmap);
  } else if (WebProxy::miniBannerMovie) {
    addChild(WebProxy::miniBannerMovie);
  } else {
    if (_onError) (*_onError)();
    return;
  }
  if (_autoScale && stage()) setupScale();
  if (_onComplete) {
    // Set before the callback, so the owner already reads true inside it.
    isComplete = true;
    (*_onComplete)();
  }
}

void MiniBanner::onAddedToStage() {
  removeEventListener(Event::ADDED_TO_STAGE, addedListener_);
  if (_bitmap) setupScale();
}

void MiniBanner::setupScale() {
  if (!_bitmap || !stage()) return;
  // The longer side decides, in either orientation: 1920 × 1080 gives 1920 / 960 = 2.
  double scale = std::max(stage()->stageWidth(), stage()->stageHeight()) / 960.0;
  _bitmap->setScaleX(scale);
  _bitmap->setScaleY(scale);
}

}  // namespace components
