#pragma once

#include <string>

#include "platform/display/Stage.h"
#include "platform/events/EventDispatcher.h"
#include "platform/geom/Rectangle.h"

namespace platform::ext {

// A web page shown by the platform inside the application's window. The desktop has no web
// engine to embed: `loadURL` hands the page to the system's browser (Desktop::openInBrowser)
// and reports "complete" on a later turn, or an "error" ErrorEvent when the page could not be
// handed over. Links followed inside a page would arrive as "locationChanging" events.
class StageWebView : public events::EventDispatcher {
 public:
  static constexpr const char* ERROR = "error";

  void loadURL(const std::string& url);
  // The address last loaded.
  const std::string& location() const { return location_; }

  // Where the page lies in the window, in device pixels.
  const runtime::Ref<geom::Rectangle>& viewPort() const { return viewPort_; }
  void setViewPort(runtime::Ref<geom::Rectangle> rect) { viewPort_ = std::move(rect); }
  // The page is visible while it has a stage.
  display::Stage* stage() const { return stage_; }
  void setStage(display::Stage* stage) { stage_ = stage; }

  // Stops reporting and lets go of the page; later loads do nothing.
  void dispose();
  bool disposed() const { return disposed_; }

 private:
  void finishLoad(const std::string& url);

  std::string location_;
  runtime::Ref<geom::Rectangle> viewPort_;
  display::Stage* stage_ = nullptr;
  bool disposed_ = false;
};

}  // namespace platform::ext
