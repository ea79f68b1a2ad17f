/*
 * Gives the file system tests their ground: a private folder tree, a clock under the test's
 * control, and a log that turns events into short strings. A test calls the code, runs frames, and
 * compares EventLog entries with expected text. The application is shared by the whole process, so
 * what the fixture attaches to it in SetUp is removed in TearDown.
 */
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Clock.h"
#include "platform/events/HTTPStatusEvent.h"
#include "platform/events/IOErrorEvent.h"
#include "platform/events/ProgressEvent.h"
#include "platform/events/UncaughtErrorEvent.h"
#include "platform/fs/File.h"
#include "platform/fs/OutputProgressEvent.h"
#include "runtime/core/Error.h"
#include "runtime/core/Function.h"
#include "testkit/ErrorOf.h"

namespace fs_test {

// "type" plus the detail a test checks: ids, statuses, byte counts.
inline std::string describe(platform::events::Event& e) {
  using namespace platform::events;
  // The first matching cast decides the detail; an event that fits none gives its type alone. Byte
  // counts go through runtime::Value, which prints them as in "progress 9/9", where std::to_string
  // would add decimals to a double.
  std::string text = e.type();
  if (auto* io = dynamic_cast<ErrorEvent*>(&e)) return text + " " + std::to_string(io->errorID());
  if (auto* p = dynamic_cast<ProgressEvent*>(&e)) {
    return text + " " + runtime::Value(p->bytesLoaded()).toString() + "/" +
           runtime::Value(p->bytesTotal()).toString();
  }
  if (auto* s = dynamic_cast<HTTPStatusEvent*>(&e)) return text + " " + std::to_string(s->status());
  if (auto* o = dynamic_cast<platform::fs::OutputProgressEvent*>(&e)) {
    return text + " " + runtime::Value(o->bytesPending()).toString();
  }
  return text;
}

// Records the events of the listened types, in the order they arrive.
class EventLog {
 public:
  void listen(platform::events::EventDispatcher& target, std::vector<std::string> types,
              std::function<void(platform::events::Event&)> then = nullptr) {
    // One function serves all the listed types. It captures this, so the log must stay in place
    // while the target can still send events.
    auto f = runtime::fn([this, then](platform::events::Event* e) {
      // Recorded before then runs, so events set off by the callback come later in the list.
      entries.push_back(describe(*e));
      // The Ref keeps the event alive after its dispatch, for checks on more than the text.
      last = runtime::Ref<platform::events::Event>(e);
      if (then) then(*e);
    });
    for (const std::string& type : types) target.addEventListener(type, f);
  }
  // Empties the log as it returns it, so the next call shows only what came after.
  std::vector<std::string> take() { return std::exchange(entries, {}); }

  std::vector<std::string> entries;
  runtime::Ref<platform::events::Event> last;
};

using testkit::errorOf;

// A fresh resource folder and storage folder under a temporary directory, virtual time, and the
// shared application's error listeners taken away again.
class FsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An array and not a literal pointer, because mkdtemp writes the unique name over the X
    // characters.
    char pattern[] = "/tmp/clinic-fs-XXXXXX";
    root = mkdtemp(pattern);
    appDir = root / "app";
    storageDir = root / "storage";
    // Only the app folder is made. The storage folder is left for the code under test to create.
    std::filesystem::create_directories(appDir);
    platform::fs::File::setApplicationDirectory(appDir);
    platform::fs::File::setApplicationStorageDirectory(storageDir);
    platform::app::Clock::setVirtual(true);
    app.uncaughtErrorEvents().addEventListener(
        platform::events::UncaughtErrorEvent::UNCAUGHT_ERROR,
        runtime::fn([this](platform::events::UncaughtErrorEvent* e) {
          uncaught.push_back(e->error().toString());
          // Cancels the default handling, since the test itself compares what was collected.
          e->preventDefault();
        }));
  }
  void TearDown() override {
    app.runFrames(2);  // let deferred work of the test finish before its folders go
    // These listeners capture this and would otherwise stay on the shared application after the
    // fixture is gone.
    app.uncaughtErrorEvents().removeAllEventListeners();
    std::filesystem::remove_all(root);
  }

  void writeFile(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
  }
  // A file that cannot be opened reads as an empty string, so use exists to tell a missing file
  // from an empty one.
  std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  platform::app::Application& app = platform::app::Application::instance();
  std::filesystem::path root, appDir, storageDir;
  std::vector<std::string> uncaught;
};

}  // namespace fs_test
