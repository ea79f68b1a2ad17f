/*
 * Forwards each call of the Services interface to the analytics, rating, web content, push or
 * grown-ups' component behind it. It holds no state of its own, and a missing optional text
 * reaches the component as an empty string. Views go out as plain Services::Object references;
 * when the gate or the pause view comes back in, its concrete type is recovered with a
 * dynamic_cast.
 */
#include "clinic/shell/ComponentServices.h"

#include "components/KidLock.h"
#include "components/MiniBanner.h"
#include "components/Pause.h"
#include "components/PushNotificationsParse.h"
#include "components/WebPage.h"
#include "components/WebProxy.h"
#include "log/Log.h"
#include "platform/ext/Flurry.h"
#include "platform/ext/RateBox.h"

namespace clinic::shell {

using platform::ext::Flurry;
using runtime::Ref;

void ComponentServices::setAppVersion(const std::string& version) {
  Flurry::setAppVersion(version);
}

void ComponentServices::startSession(const Text& key) {
  Flurry::startSession(key.value_or(""));
}

void ComponentServices::endSession() {
  Flurry::endSession();
}

void ComponentServices::logEvent(const std::string& name) {
  Flurry::logEvent(name);
}

// The second argument marks the event as timed; endTimedEvent with the same name ends the
// measurement.
void ComponentServices::logTimedEvent(const std::string& name) {
  Flurry::logEvent(name, true);
}

void ComponentServices::endTimedEvent(const std::string& name) {
  Flurry::endTimedEvent(name);
}

void ComponentServices::logError(const std::string& id, const std::string& message) {
  Flurry::logError(id, message);
}

void ComponentServices::createRateBox(const Text& appId, const Text& title, const Text& message) {
  platform::ext::RateBox::create({appId.value_or(""), title.value_or(""), message.value_or(""),
                                  "Rate it 5 stars", "Ask me later", "Don't ask again", 7, 0, 0,
                                  1});
}

// With no rating box the launch is simply not reported.
void ComponentServices::rateBoxLaunched() {
  if (auto box = platform::ext::RateBox::rateBox()) box->onLaunch();
}

// The logger and the address are static fields of WebProxy and are both set before init runs, so
// init already finds them in place. The logger takes any number of arguments and passes them to
// the log as one span.
void ComponentServices::initWebContent(const Text& url) {
  components::WebProxy::loger = runtime::restFn(0, [](std::span<const runtime::Value> values) {
    logs::Log::print(values);
    return runtime::Value();
  });
  components::WebProxy::webcontentUrl = url.value_or("");
  components::WebProxy::init();
}

void ComponentServices::updateWebContent() {
  components::WebProxy::update();
}

void ComponentServices::initPush(const Text& device, const Text& appId, const Text& restKey) {
  components::PushNotificationsParse::init(device.value_or(""), appId.value_or(""),
                                           restKey.value_or(""));
}

Services::Object ComponentServices::createBanner(const Callback& onReady) {
  return runtime::make<components::MiniBanner>(onReady, nullptr, true);
}

Services::Object ComponentServices::createKidLock() {
  return runtime::make<components::KidLock>();
}

// A null gate, or an object of another type, makes the cast yield null, and neither callback is
// registered.
void ComponentServices::setupKidLock(const Object& gate, const Callback& onCorrect,
                                     const Callback& onFailed) {
  if (auto* lock = dynamic_cast<components::KidLock*>(gate.get())) lock->setup(onCorrect, onFailed);
}

// The close callback is attached after construction but before the page is handed out, so the
// caller receives it already wired.
Services::Object ComponentServices::createWebPage(const std::string& title, const Text& url,
                                                  const Callback& onClose) {
  auto page = runtime::make<components::WebPage>(title, url.value_or(""), true);
  page->onClose = onClose;
  return page;
}

Services::Object ComponentServices::createPause(const Callback& resume) {
  return runtime::make<components::Pause>(resume);
}

// Each cast is tried on its own; a null view or one of another type stays where it is.
void ComponentServices::center(const Object& view) {
  if (auto* lock = dynamic_cast<components::KidLock*>(view.get())) lock->center();
  if (auto* pause = dynamic_cast<components::Pause*>(view.get())) pause->center();
}

}  // namespace clinic::shell
