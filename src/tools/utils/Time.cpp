/*
 * Turns delays in seconds into platform timeouts and notes each function with its timeout id in
 * one static list, which the cancelling methods search. Firing does not remove a record, so the
 * list grows until a record is cleared.
 */
#include "tools/utils/Time.h"

#include <utility>

#include "platform/app/Timeouts.h"
#include "runtime/core/Array.h"
#include "runtime/core/Conversions.h"
#include "runtime/core/Date.h"

namespace tools::utils {

std::optional<std::vector<Time::Delay>>& Time::list() {
  static std::optional<std::vector<Delay>> functions;
  return functions;
}

void Time::init() {
  if (!list()) list().emplace();
}

void Time::delay(const runtime::Ref<runtime::Function>& functionName, double delay,
                 std::vector<runtime::Value> params) {
  init();
  std::vector<runtime::Value> args;
  // The parameters travel as a single argument: delay(f, 1, {2, 3}) calls f with one array holding
  // 2 and 3.
  if (!params.empty()) args.push_back(runtime::make<runtime::Array>(std::move(params)));
  uint32_t id = platform::app::setTimeout(functionName, delay * 1000, std::move(args));
  list()->push_back({functionName, id});
}

void Time::clearDelay(const runtime::Ref<runtime::Function>& function_name) {
  auto& functions = list();
  if (!functions) return;
  for (auto it = functions->begin(); it != functions->end(); ++it) {
    if (!runtime::sameFunction(it->func, function_name)) continue;
    platform::app::clearInterval(it->id);
    functions->erase(it);
    // The erase has invalidated the iterator, so the walk must end here; a function delayed twice
    // needs two calls.
    return;
  }
}

void Time::clearAllDelays() {
  auto& functions = list();
  if (!functions) return;
  // The list is emptied before the first timeout is cancelled, so it no longer names a cancelled
  // one.
  std::vector<Delay> cancelled = std::exchange(*functions, {});
  for (const Delay& d : cancelled) platform::app::clearInterval(d.id);
}

int32_t Time::time() {
  return runtime::toInt32(runtime::Date().getTime());
}

const std::vector<Time::Delay>* Time::functions() {
  return list() ? &*list() : nullptr;
}

}  // namespace tools::utils
