#pragma once

#include <string>

#include "components/Header.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/ext/LocationChangeEvent.h"
#include "platform/ext/StageWebView.h"
#include "platform/ext/StatusEvent.h"
#include "platform/ext/URLMonitor.h"
#include "runtime/core/Function.h"

namespace components {

// A grown-ups page shown full screen: a header with the title and a close button over the
// platform's web view, a loading animation until the page is there, and a connectivity check
// that offers "OK" (close) or "Retry" when the device is offline or the page cannot be opened.
// Store links leave the application. Everything is built when the page reaches a stage and released
// on close or removal, whichever comes first.
class WebPage : public platform::display::Sprite {
 public:
  // The host of the application store's web pages, and the schemes its links may use.
  static constexpr const char* STORE_HOST = "apps.apple.com";
  static constexpr const char* STORE_SCHEME = "itms-apps";

  WebPage(std::string title, std::string url, bool scale = true);

  // The address the connectivity check asks; tests point it at a local server.
  static std::string& probeUrl();

  void init();
  void remove();
  void handleLoad(platform::events::Event* e);
  void getUpdate(platform::ext::LocationChangeEvent* event);
  void announceStatus(platform::ext::StatusEvent* e);
  void onError(platform::events::Event* e);
  void onHeaderClose();
  void showAlert();
  void retry();
  void setupScale();

  runtime::Ref<runtime::Function> onClose;
  bool isOnline = true;
  bool isDisposed = false;
  double nativeStageWidth = NAN, nativeStageHeight = NAN;

  runtime::Ref<Header> _header;
  runtime::Ref<platform::ext::StageWebView> _webview;
  runtime::Ref<platform::ext::URLMonitor> monitor;
  // The artwork's named children; `preloader` is null once the page has loaded.
  runtime::Ref<platform::display::Sprite> back;
  runtime::Ref<platform::display::MovieClip> preloader;

 private:
  void layout();
  void release();
  static runtime::Ref<platform::display::MovieClip> spinner();

  std::string _title;
  std::string _url;
  bool _scale;
  bool alertOpen_ = false;
  runtime::Ref<runtime::Function> addedListener_, removedListener_;
};

}  // namespace components
