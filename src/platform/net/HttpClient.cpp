#include "platform/net/HttpClient.h"

#include <algorithm>

#include "platform/app/Application.h"
#include "platform/net/HttpTransfer.h"

namespace platform::net {

HttpClient::HttpClient() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
}

HttpClient& HttpClient::instance() {
  // Never destroyed: transfers may still be finishing while the process exits.
  static HttpClient* client = new HttpClient();
  return *client;
}

void HttpClient::add(HttpTransfer& transfer) {
  curl_multi_add_handle(multi_, transfer.handle());
  transfers_.push_back(runtime::Ref<HttpTransfer>(&transfer));
  if (hookId_ == 0) {
    hookId_ = app::Application::instance().addPhaseHook(app::Phase::Loads, [this] { poll(); });
  }
}

void HttpClient::remove(HttpTransfer& transfer) {
  auto it = std::find(transfers_.begin(), transfers_.end(), &transfer);
  if (it == transfers_.end()) return;
  curl_multi_remove_handle(multi_, transfer.handle());
  transfers_.erase(it);
  if (transfers_.empty() && hookId_ != 0) {
    app::Application::instance().removePhaseHook(hookId_);
    hookId_ = 0;
  }
}

void HttpClient::poll() {
  int running = 0;
  curl_multi_perform(multi_, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    for (const auto& t : transfers_) {
      if (t->handle() == message->easy_handle) t->finished(message->data.result);
    }
  }
  // Listeners may start or cancel transfers while these report.
  std::vector<runtime::Ref<HttpTransfer>> current = transfers_;
  for (const auto& t : current) t->pump();
}

}  // namespace platform::net
