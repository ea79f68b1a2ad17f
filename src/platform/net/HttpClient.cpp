#include "platform/net/HttpClient.h"

#include <algorithm>
#include <thread>

#include "platform/app/Application.h"
#include "platform/net/HttpTransfer.h"

namespace platform::net {

HttpClient::HttpClient() {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  multi_ = curl_multi_init();
  std::thread([this] { run(); }).detach();
}

HttpClient& HttpClient::instance() {
  // Never destroyed: its thread runs until the process ends.
  static HttpClient* client = new HttpClient();
  return *client;
}

void HttpClient::add(HttpTransfer& transfer) {
  transfers_.push_back(runtime::Ref<HttpTransfer>(&transfer));
  {
    std::lock_guard lock(mutex_);
    toAdd_.push_back(transfer.curl());
  }
  curl_multi_wakeup(multi_);
  if (hookId_ == 0) {
    hookId_ = app::Application::instance().addPhaseHook(app::Phase::Loads, [this] { poll(); });
  }
}

void HttpClient::remove(HttpTransfer& transfer) {
  auto it = std::find(transfers_.begin(), transfers_.end(), &transfer);
  if (it == transfers_.end()) return;
  {
    std::lock_guard lock(mutex_);
    toRemove_.push_back(transfer.curl());
  }
  curl_multi_wakeup(multi_);
  transfers_.erase(it);
  if (transfers_.empty() && hookId_ != 0) {
    app::Application::instance().removePhaseHook(hookId_);
    hookId_ = 0;
  }
}

void HttpClient::poll() {
  // Listeners may start or cancel transfers while these report.
  std::vector<runtime::Ref<HttpTransfer>> current = transfers_;
  for (const auto& t : current) t->pump();
}

void HttpClient::run() {
  while (true) {
    applyChanges();
    int active = 0;
    curl_multi_perform(multi_, &active);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto it = std::find_if(running_.begin(), running_.end(),
                             [&](const auto& t) { return t->handle() == message->easy_handle; });
      if (it == running_.end()) continue;
      const CURLcode result = message->data.result;
      curl_multi_remove_handle(multi_, (*it)->handle());
      (*it)->finished(result);
      running_.erase(it);
    }
    // Woken early by `add` and `remove`.
    curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
  }
}

void HttpClient::applyChanges() {
  std::vector<std::shared_ptr<CurlTransfer>> added, removed;
  {
    std::lock_guard lock(mutex_);
    added.swap(toAdd_);
    removed.swap(toRemove_);
  }
  for (auto& t : added) {
    // A transfer dropped before it started never starts.
    if (std::find(removed.begin(), removed.end(), t) != removed.end()) continue;
    curl_multi_add_handle(multi_, t->handle());
    running_.push_back(std::move(t));
  }
  for (const auto& t : removed) {
    auto it = std::find(running_.begin(), running_.end(), t);
    if (it == running_.end()) continue;
    curl_multi_remove_handle(multi_, t->handle());
    running_.erase(it);
  }
}

}  // namespace platform::net
