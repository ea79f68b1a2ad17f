/*
 * Subscribes to remote notifications and registers the device's token with a REST service. init
 * stores the settings in one shared state and subscribes; the token then arrives by event, and
 * tokenHandler passes it to install, which builds the JSON request from that state. Since the
 * token comes later, the settings have to be stored before the subscription starts. The remaining
 * handlers write what they receive to the trace.
 */
#include "components/PushNotificationsParse.h"

#include <nlohmann/json.hpp>

#include "platform/events/HTTPStatusEvent.h"
#include "platform/events/IOErrorEvent.h"
#include "platform/net/URLLoader.h"
#include "platform/net/URLRequestHeader.h"
#include "runtime/core/Trace.h"

namespace components {

using platform::events::Event;
using platform::events::HTTPStatusEvent;
using platform::events::IOErrorEvent;
using platform::ext::RemoteNotificationEvent;
using platform::ext::RemoteNotifier;
using runtime::make;

PushNotificationsParse::State& PushNotificationsParse::state() {
  // Built on first use and shared by all the static methods, so there is one registration per
  // process.
  static State s;
  return s;
}

std::string& PushNotificationsParse::restHost() {
  static std::string host = "https://api.parse.com";
  return host;
}

runtime::Ref<RemoteNotifier> PushNotificationsParse::remoteNot() {
  return state().remoteNot;
}

void PushNotificationsParse::reset() {
  // A fresh State brings back the default channel list and drops the notifier reference. The REST
  // host is kept outside State, so a changed host survives a reset.
  state() = State{};
}

void PushNotificationsParse::init(const std::string& device, const std::string& appid,
                                  const std::string& restapikey,
                                  std::optional<std::vector<std::string>> channels) {
  State& s = state();
  s.device = device;
  s.restapikey = restapikey;
  s.appid = appid;
  // Without a list the current channels stay, which after an earlier init may be the ones given
  // then rather than the default.
  if (channels) s.channels = std::move(*channels);
  std::vector<std::string> styles = RemoteNotifier::supportedNotificationStyles();
  // No style at all (or the one blank some platforms report) means no notifications.
  if (styles.empty() || (styles.size() == 1 && styles[0] == " ")) {
    runtime::traceLine("Remote Notifications not supported on this Platform !");
    // The settings are already stored at this point, but no notifier is made here: after a first
    // init on such a platform remoteNot() returns null, so callers must check it.
    return;
  }
  runtime::traceLine("Remote Notifications supported");
  s.remoteNot = make<RemoteNotifier>();
  // The listeners are added before subscribe, so a token or status that comes at once still finds
  // its handler.
  s.remoteNot->addEventListener(RemoteNotificationEvent::TOKEN, runtime::fn(&tokenHandler));
  s.remoteNot->addEventListener(RemoteNotificationEvent::NOTIFICATION,
                                runtime::fn(&notificationHandler));
  s.remoteNot->addEventListener(platform::ext::StatusEvent::STATUS, runtime::fn(&statusHandler));
  s.remoteNot->subscribe({"alert", "sound", "badge"});
}

void PushNotificationsParse::tokenHandler(RemoteNotificationEvent* e) {
  runtime::traceLine("tokenID received");
  install(e->tokenId());
}

// Reads the keys and channels that init stored, so a direct call needs init first; before it both
// keys are empty and the call returns without posting.
void PushNotificationsParse::install(const std::string& tokenId) {
  const State& s = state();
  if (s.appid.empty() || s.restapikey.empty()) {
    runtime::traceLine("Push keys missing: installation skipped");
    return;
  }
  auto request = make<platform::net::URLRequest>(restHost() + "/1/installations");
  request->setMethod("POST");
  request->requestHeaders().push_back(
      make<platform::net::URLRequestHeader>("X-Parse-Application-Id", s.appid));
  request->requestHeaders().push_back(
      make<platform::net::URLRequestHeader>("X-Parse-REST-API-Key", s.restapikey));
  request->setContentType("application/json");
  // A list of pairs that each start with a string becomes a JSON object. Token "ab12" on "ios"
  // with the default channels gives
  // {"channels":["iosas"],"deviceToken":"ab12","deviceType":"ios"}, as the library sorts the keys.
  nlohmann::json body = {
      {"deviceType", s.device}, {"deviceToken", tokenId}, {"channels", s.channels}};
  request->setData(body.dump());

  auto loader = make<platform::net::URLLoader>();
  // These listeners capture nothing, so they stay valid after install has returned, when the
  // answer arrives. They are in place before load starts.
  loader->addEventListener(
      IOErrorEvent::IO_ERROR, runtime::fn([](IOErrorEvent* e) {
        runtime::traceLine("IOError::" + std::to_string(e->errorID()) + " " + e->type());
        runtime::traceLine("IOError::" + e->text());
      }));
  loader->addEventListener(Event::COMPLETE, runtime::fn([](Event* e) {
                             runtime::traceLine("Complete handler:" + e->type());
                           }));
  loader->addEventListener(HTTPStatusEvent::HTTP_STATUS, runtime::fn([](HTTPStatusEvent* e) {
                             runtime::traceLine("Http status," + std::to_string(e->status()));
                           }));
  loader->addEventListener(
      HTTPStatusEvent::HTTP_RESPONSE_STATUS,
      runtime::fn([](HTTPStatusEvent* e) { runtime::traceLine("resp " + e->toString()); }));
  loader->load(request);
}

void PushNotificationsParse::notificationHandler(RemoteNotificationEvent* e) {
  std::string text = "RemoteNotificationEvent type: " + e->type() +
                     "\nbubbles: " + (e->bubbles() ? "true" : "false") + "\ncancelable " +
                     (e->cancelable() ? "true" : "false");
  // Each payload entry gets its own line: key "alert" with value "Hi" adds "alert:  Hi".
  for (const auto& [key, value] : e->data()) text += "\n" + key + ":  " + value;
  runtime::traceLine(text);
}

void PushNotificationsParse::statusHandler(platform::ext::StatusEvent* e) {
  // currentTarget is dereferenced unchecked: the handler relies on being called through event
  // dispatch, which sets it.
  runtime::traceLine("statusHandler Level" + e->level() + "\nevent code " + e->code() +
                     "\ne.currentTarget: " + e->currentTarget()->toString());
}

}  // namespace components
