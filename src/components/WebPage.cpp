#include "components/WebPage.h"

#include <algorithm>
#include <cmath>

#include "components/PanelArt.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/StageResize.h"
#include "platform/events/ErrorEvent.h"
#include "platform/ext/NativeAlert.h"
#include "platform/ext/NativeDialogEvent.h"
#include "platform/ext/Url.h"
#include "platform/net/navigateToURL.h"
#include "runtime/core/Error.h"
#include "runtime/core/Trace.h"

namespace components {

using platform::events::Event;
using platform::ext::LocationChangeEvent;
using platform::ext::StageWebView;
using platform::ext::StatusEvent;
using runtime::make;
using runtime::Ref;

WebPage::WebPage(std::string title, std::string url, bool scale)
    : _title(std::move(title)), _url(std::move(url)), _scale(scale) {
  // The artwork: a pale full-screen background and a spinning ring of dots.
  back = make<platform::display::Sprite>();
  back->setName("back");
  back->graphics()->beginFill(PanelArt::PAPER);
  back->graphics()->drawRect(0, 0, 100, 100);
  back->graphics()->endFill();
  addChild(back);
  preloader = spinner();
  preloader->setName("preloader");
  addChild(preloader);
  // These listeners live in the page's own list, so `this` outlives them.
  addedListener_ = runtime::fn([this](Event*) { init(); });
  removedListener_ = runtime::fn([this](Event*) { remove(); });
  addEventListener(Event::ADDED_TO_STAGE, addedListener_);
  addEventListener(Event::REMOVED_FROM_STAGE, removedListener_);
}

std::string& WebPage::probeUrl() {
  static std::string url = "https://www.example.com/";
  return url;
}

Ref<platform::display::MovieClip> WebPage::spinner() {
  constexpr int kDots = 8;
  auto clip = make<platform::display::MovieClip>(kDots);
  for (int frame = 0; frame < kDots; ++frame) {
    auto ring = make<platform::display::Shape>();
    for (int i = 0; i < kDots; ++i) {
      double angle = 2 * M_PI * i / kDots;
      int age = (frame - i + kDots) % kDots;  // the newest dot is the brightest
      ring->graphics()->beginFill(PanelArt::SKY, 1.0 - age * 0.11);
      ring->graphics()->drawCircle(40 * std::cos(angle), 40 * std::sin(angle), 9);
      ring->graphics()->endFill();
    }
    clip->setKeyframe(frame + 1, {ring});
  }
  clip->play();
  return clip;
}

void WebPage::init() {
  removeEventListener(Event::ADDED_TO_STAGE, addedListener_);
  _header = make<Header>();
  addChild(_header);
  // Held weakly: the page owns its header.
  _header->onClose = runtime::method(this, &WebPage::onHeaderClose)->weakBinding();

  _webview = make<StageWebView>();
  _webview->addEventListener(StageWebView::ERROR, runtime::method(this, &WebPage::onError), false,
                             0, true);
  _webview->loadURL(_url);
  _webview->addEventListener(Event::COMPLETE, runtime::method(this, &WebPage::handleLoad), false, 0,
                             true);

  monitor = make<platform::ext::URLMonitor>(make<platform::net::URLRequest>(probeUrl()));
  monitor->addEventListener(StatusEvent::STATUS, runtime::method(this, &WebPage::announceStatus),
                            false, 0, true);
  monitor->start();
  layout();
  platform::display::StageResize::follow(*this, [this] { layout(); });
  isDisposed = false;
}

// Fits the header, the web view, the background and the loading animation to the screen: when
// the page opens and whenever the screen changes size while it is open.
void WebPage::layout() {
  nativeStageWidth = stage()->fullScreenWidth();
  nativeStageHeight = stage()->fullScreenHeight();
  double headerWidth = 400;
  if (_scale) {
    setupScale();
    headerWidth = nativeStageWidth / _header->scaleX();
    runtime::trace("HEADER:", nativeStageWidth, ":", headerWidth, ":", _header->scaleX());
  }
  _header->setup(headerWidth, _title);
  double headerHeight = Header::HEIGHT * _header->scaleY();
  _webview->setViewPort(make<platform::geom::Rectangle>(0, headerHeight - 2, nativeStageWidth,
                                                        nativeStageHeight - headerHeight));
  back->setWidth(nativeStageWidth);
  back->setHeight(nativeStageHeight);
  if (preloader) {
    preloader->setX(nativeStageWidth / 2);
    preloader->setY(nativeStageHeight / 2);
  }
}

void WebPage::setupScale() {
  double scale = std::max(nativeStageWidth, nativeStageHeight) / 960;
  _header->setScaleX(scale);
  _header->setScaleY(scale);
}

void WebPage::handleLoad(Event*) {
  runtime::traceLine("handleLoad");
  // Adding the same bound method again keeps one listener.
  _webview->addEventListener(LocationChangeEvent::LOCATION_CHANGING,
                             runtime::method(this, &WebPage::getUpdate), false, 0, true);
  _webview->setStage(stage());
  if (preloader) {
    removeChild(preloader);
    preloader = nullptr;
  }
}

// Store links are handed to the system; the host is compared exactly and only web and store
// schemes leave the application.
void WebPage::getUpdate(LocationChangeEvent* event) {
  platform::ext::Url target = platform::ext::Url::parse(event->location());
  if (target.host != STORE_HOST) return;
  event->preventDefault();
  if (target.scheme != "http" && target.scheme != "https" && target.scheme != STORE_SCHEME) return;
  try {
    platform::net::navigateToURL(make<platform::net::URLRequest>(event->location()), "_blank");
  } catch (const runtime::Exception&) {
    runtime::traceLine("Error occurred!");
  }
}

void WebPage::announceStatus(StatusEvent*) {
  isOnline = monitor->available();
  if (!isOnline) showAlert();
}

void WebPage::showAlert() {
  // One alert at a time: a failing page and a failing check may both ask for it.
  if (alertOpen_ || isDisposed) return;
  alertOpen_ = true;
  if (preloader) preloader->stop();  // nothing is loading while the alert waits
  Ref<WebPage> self(this);
  platform::ext::NativeAlert::show({"Cannot Open Page",
                                    "Please make sure you have an internet connection",
                                    {"OK", "Retry"},
                                    true,
                                    platform::ext::NativeAlert::DEFAULT_THEME},
                                   runtime::fn([self](platform::ext::NativeDialogEvent* e) {
                                     self->alertOpen_ = false;
                                     if (e->index() == "0") self->onHeaderClose();
                                     if (e->index() == "1") self->retry();
                                   }));
}

void WebPage::retry() {
  // An answer that comes after the page was closed has nothing left to retry.
  if (isDisposed) return;
  monitor->stop();
  monitor->start();
  if (preloader) preloader->play();
  _webview->loadURL(_url);
}

void WebPage::onError(Event* e) {
  auto* error = dynamic_cast<platform::events::ErrorEvent*>(e);
  runtime::traceLine(e->toString() + (error ? " " + error->text() : ""));
  // A page that cannot be opened would leave the loading animation spinning for good: the
  // offline alert offers closing or trying again.
  showAlert();
}

void WebPage::onHeaderClose() {
  if (onClose) (*onClose)();
  release();
}

void WebPage::remove() {
  release();
}

void WebPage::release() {
  if (!isDisposed && _webview) {
    _webview->dispose();
    monitor->stop();
  }
  isDisposed = true;
}

}  // namespace components
