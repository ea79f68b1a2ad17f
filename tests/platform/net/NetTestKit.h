#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "platform/fs/FsTestKit.h"
#include "platform/net/HttpClient.h"
#include "platform/net/URLLoader.h"
#include "platform/net/URLRequest.h"

namespace net_test {

class NetTest : public fs_test::FsTest {
 protected:
  // Transfers still under way end here, so that their events do not reach the next test.
  void TearDown() override {
    runUntil([] { return platform::net::HttpClient::instance().idle(); });
    fs_test::FsTest::TearDown();
  }
  // Runs frames in real time until `done` holds or five seconds have passed.
  bool runUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      app.runFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Runs until an event that ends a load ("complete" or "ioError") is logged.
  bool runUntilEnd() {
    return runUntil([this] {
      return !log.entries.empty() &&
             (log.entries.back() == "complete" || log.entries.back().starts_with("ioError"));
    });
  }
  runtime::Ref<platform::net::URLRequest> request(const std::string& url) {
    return runtime::make<platform::net::URLRequest>(url);
  }
  // Listens for every event a load reports.
  void listenAll(platform::events::EventDispatcher& target,
                 std::function<void(platform::events::Event&)> then = nullptr) {
    log.listen(target,
               {"open", "progress", "httpStatus", "httpResponseStatus", "complete", "ioError"},
               std::move(then));
  }
  // The log with every "progress" entry folded into one.
  std::vector<std::string> folded() {
    std::vector<std::string> out;
    for (std::string& e : log.take()) {
      bool progress = e.starts_with("progress");
      if (progress && !out.empty() && out.back() == "progress") continue;
      out.push_back(progress ? "progress" : e);
    }
    return out;
  }

  fs_test::EventLog log;
};

}  // namespace net_test
