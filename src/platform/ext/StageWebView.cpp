/*
 * Hands a page to the system's browser on a later turn, so that a caller can still add listeners
 * after `loadURL` returns. The posted task holds a reference that keeps the view alive until then.
 */
#include "platform/ext/StageWebView.h"

#include "platform/events/ErrorEvent.h"
#include "platform/ext/Desktop.h"
#include "platform/fs/Deferred.h"

namespace platform::ext {

void StageWebView::loadURL(const std::string& url) {
  if (disposed_) return;
  location_ = url;
  runtime::Ref<StageWebView> self(this);
  fs::Deferred::post([self, url] { self->finishLoad(url); });
}

void StageWebView::dispose() {
  disposed_ = true;
  stage_ = nullptr;
}

void StageWebView::finishLoad(const std::string& url) {
  // The view may have been disposed between the request and this turn.
  if (disposed_) return;
  if (Desktop::openInBrowser(url)) {
    dispatchEvent(runtime::make<events::Event>(events::Event::COMPLETE));
  } else {
    dispatchEvent(runtime::make<events::ErrorEvent>(ERROR, false, false,
                                                    "The page could not be opened: " + url, 0));
  }
}

}  // namespace platform::ext
