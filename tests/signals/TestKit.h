#pragma once

#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/Error.h"
#include "runtime/core/Function.h"
#include "runtime/core/Value.h"
#include "testkit/ErrorOf.h"

namespace signals_test {

// Listeners that write their name and received arguments into one shared log.
class Recorder {
 public:
  // Accepts any arguments; an entry reads "name" or "name(a,b)". `then` runs after the entry.
  runtime::Ref<runtime::Function> listener(std::string name, std::function<void()> then = nullptr) {
    return runtime::restFn(0, [this, name, then](std::span<const runtime::Value> args) {
      std::string entry = name;
      for (size_t i = 0; i < args.size(); ++i)
        entry += (i == 0 ? "(" : ",") + args[i].toString() + (i + 1 == args.size() ? ")" : "");
      log.push_back(entry);
      if (then) then();
      return runtime::Value();
    });
  }

  std::vector<std::string> take() { return std::exchange(log, {}); }

  std::vector<std::string> log;
};

using testkit::describedErrorOf;

// A listener that does nothing.
inline runtime::Ref<runtime::Function> noop() {
  return runtime::restFn(0, [](std::span<const runtime::Value>) { return runtime::Value(); });
}

}  // namespace signals_test
