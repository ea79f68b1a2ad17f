/*
 * Keeps one process-wide log whose static methods forward to a LogPanel on the stage. init() must
 * run first, since it creates the panel the others use.
 */
#include "log/Log.h"

#include "runtime/core/Error.h"

namespace logs {

struct Log::State {
  runtime::Ref<Log> instance;
  bool allowInstantiation = false;
  runtime::Ref<platform::display::Stage> stage;
  runtime::Ref<LogPanel> logPanel;
  bool visible = true;
};

Log::State& Log::state() {
  // Function-local storage is built on first use, avoiding any dependence on static initialisation
  // order.
  static State s;
  return s;
}

Log::Log() {
  // Construction succeeds only while init() holds the flag true, which keeps Log a singleton.
  if (!state().allowInstantiation) runtime::raise("Error: Instantiation failed");
}

void Log::init(platform::display::Stage& stage, const runtime::Ref<platform::geom::Rectangle>& rect,
               int fontSize) {
  auto area = rect ? rect : runtime::make<platform::geom::Rectangle>(0, 0, 200, 200);
  State& s = state();
  s.stage = runtime::Ref<platform::display::Stage>(&stage);
  if (!s.instance) {
    s.allowInstantiation = true;
    s.instance = runtime::make<Log>();
    s.allowInstantiation = false;
  }
  // Each init() call creates a new panel, while the Log instance is reused.
  s.logPanel = runtime::make<LogPanel>();
  stage.addChild(s.logPanel);
  s.logPanel->setX(area->x);
  s.logPanel->setY(area->y);
  s.logPanel->setWidth(area->width);
  s.logPanel->setHeight(area->height);
  s.logPanel->setFontSize(fontSize);
}

void Log::print(std::span<const runtime::Value> values) {
  if (!state().logPanel) runtime::raise("Error: Log not initialized. Add Log.init(stage);");
  std::string line;
  // Each value is followed by a space, so 1 and 2 print as "1 2 " plus a newline.
  for (const runtime::Value& v : values) line += v.toString() + " ";
  state().logPanel->print(line + "\n");
}

bool Log::visible() {
  return state().visible;
}

void Log::setVisible(bool value) {
  state().visible = value;
  state().logPanel->show(value);
}

void Log::setParams(const runtime::Value& params) {
  state().logPanel->setParams(params);
}

LogPanel* Log::panel() {
  return state().logPanel.get();
}

RUNTIME_DEFINE_CLASS(Log, "logs::Log", c.base<platform::display::Sprite>())

}  // namespace logs
