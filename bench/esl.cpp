// Reading cost of the esl reader against input size, one hostile shape at a time (see
// GrowthRun). A refused shape, read only up to its cap, shows about 1. Each run checks that the
// read really happened: the value has the shape the input asks for, or is the refusal the cap
// gives.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "GrowthRun.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/Date.h"
#include "runtime/core/DynamicObject.h"
#include "syslib/serializers/esl/ECMAScript.h"

namespace {

using runtime::Value;

struct Shape {
  std::string name;
  int64_t unit;                               // the 1x size
  std::function<std::string(int64_t)> build;  // the text of that size, made outside the timing
  std::function<bool(const Value&, int64_t)> expected;
};

using bench::GrowthRun;
constexpr auto repeat = GrowthRun::repeat;

std::function<std::string(int64_t)> times(std::string head, std::string item, std::string tail) {
  return [=](int64_t n) { return head + repeat(n, [&](int64_t) { return item; }) + tail; };
}

bool isUndefined(const Value& v, int64_t) {
  return v.isUndefined();
}

// The variables object of a text that assigned `n` distinct names, or an object of `n` members.
bool hasMembers(const Value& v, int64_t n) {
  auto* o = v.as<runtime::DynamicObject>();
  return o && static_cast<int64_t>(o->size()) == n;
}

bool isDateClass(const Value& v, int64_t) {
  return v.as<runtime::ClassInfo>() == &runtime::Date::staticClassInfo();
}

std::vector<Shape> shapes() {
  using syslib::serializers::esl::ECMAScript;
  return {
      // Refused past the longest path a text may write.
      {"esl/path-read", 25000, times("a", ".a", ""), isUndefined},
      {"esl/path-assigned", 25000, times("a", ".a", " = 1"), isUndefined},
      {"esl/statements", 50000, times("", "x = 1;", ""),
       [](const Value& v, int64_t) { return hasMembers(v, 1); }},
      // Refused past the deepest nesting.
      {"esl/nested-calls", 25000,
       [](int64_t n) {
         return repeat(n, [](int64_t) { return std::string("Math.max("); }) + "1" +
                std::string(n, ')');
       },
       isUndefined},
      // Refused past the longest argument list.
      {"esl/call-arguments", 125000, times("Math.max(", "1,", "1)"), isUndefined},
      {"esl/constructor-arguments", 125000, times("new Date(", "1,", "1)"), isUndefined},
      {"esl/distinct-assignments", 12500,
       [](int64_t n) {
         return repeat(n, [](int64_t i) { return "v" + std::to_string(i) + " = 1;"; });
       },
       hasMembers},
      {"esl/object-keys", 25000,
       [](int64_t n) {
         return "{" +
                repeat(n,
                       [](int64_t i) {
                         return std::string(i ? "," : "") + "k" + std::to_string(i) + ":" +
                                std::to_string(i);
                       }) +
                "}";
       },
       hasMembers},
      {"esl/new-chain", 25000, times("", "new ", "Date"), isDateClass},
  };
}

void measure(benchmark::State& state, const Shape& shape, int multiple) {
  const int64_t n = shape.unit * multiple;
  const std::string text = shape.build(n);
  GrowthRun::timeReads(state, [&]() -> std::string {
    const Value v = syslib::serializers::esl::ECMAScript::evaluate(text);
    return shape.expected(v, n) ? "" : shape.name + ": unexpected value";
  });
  state.counters["bytes"] = static_cast<double>(text.size());
}

}  // namespace

int main(int argc, char** argv) {
  GrowthRun growth;
  for (const Shape& shape : shapes())
    growth.add(shape.name,
               [shape](benchmark::State& s, int multiple) { measure(s, shape, multiple); });
  return growth.run(argc, argv);
}
