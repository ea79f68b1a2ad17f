/*
 * Exercises evaluators alone, chained and named inside format strings. A chain hands each
 * evaluator's result to the next, and Tagger makes that visible by wrapping the value in angle
 * brackets and counting its calls. The format test registers a Tagger in the evaluator table that
 * Strings shares, so it has to take the name out again at the end.
 */
#include <gtest/gtest.h>

#include "syslib/SyslibTestSupport.h"

#include "runtime/core/Array.h"
#include "syslib/Strings.h"
#include "syslib/evaluators/EslEvaluator.h"
#include "syslib/evaluators/MultiEvaluator.h"

using runtime::make;
using runtime::Value;
using syslib::Strings;
using syslib::evaluators::EslEvaluator;
using syslib::evaluators::MultiEvaluator;

namespace {

// Counts its calls and tags the value.
class Tagger : public runtime::Object, public virtual syslib::evaluators::Evaluable {
 public:
  Value eval(const Value& o) override {
    ++calls;
    return "<" + o.toString() + ">";
  }
  int calls = 0;
};

}  // namespace

TEST(Evaluators, EslEvaluatorGivesTextOrValue) {
  EXPECT_EQ(make<EslEvaluator>()->eval("[1, /* one */ 2,\n 'x']").toString(), "[1,2,\"x\"]");
  // The first evaluator turns the text into esl text again; the second, built with false, reads
  // that text and hands on the array itself.
  Value chain[] = {make<EslEvaluator>(), make<EslEvaluator>(false)};
  Value value = make<MultiEvaluator>(chain)->eval("[1, 2]");
  ASSERT_TRUE(value.as<runtime::Array>());
  EXPECT_EQ(value.as<runtime::Array>()->join(","), "1,2");
  EXPECT_EQ(testkit::messageOf([] { make<EslEvaluator>()->eval(runtime::null); }),
            "Cannot access a property or method of a null object reference.");
}

TEST(Evaluators, MultiEvaluatorChain) {
  auto multi = make<MultiEvaluator>();
  EXPECT_EQ(multi->eval("same").toString(), "same");
  auto tagger = make<Tagger>();
  // Nested arrays are searched for evaluators and other values are skipped, so these three items
  // add the same tagger twice.
  Value items[] = {tagger, syslib_test::array({tagger, 5}), "ignored"};
  multi->add(items);
  EXPECT_EQ(multi->size(), 2);
  EXPECT_EQ(multi->eval("x").toString(), "<<x>>");
  // Removing drops one entry of the two, as the size of 1 shows.
  EXPECT_TRUE(multi->remove(tagger.get()));
  EXPECT_EQ(multi->size(), 1);
  // With autoClear set, add() empties the chain first, so the remaining tagger gives way to the
  // new evaluator.
  multi->autoClear = true;
  Value esl(make<EslEvaluator>());
  multi->add(std::span<const Value>(&esl, 1));
  EXPECT_EQ(multi->size(), 1);
  EXPECT_EQ(multi->eval("[ 1 ]").toString(), "[1]");
  multi->clear();
  EXPECT_FALSE(multi->remove(tagger.get()));
}

TEST(Evaluators, FormatEvaluatesTokens) {
  EXPECT_EQ(Strings::format("${1}$"), "1");
  EXPECT_EQ(Strings::format("{0} is ${ [1, 2] }$", std::vector<Value>{"list"}), "list is [1,2]");
  auto tagger = make<Tagger>();
  Strings::evaluators().set("tag", Value(tagger));
  testing::internal::CaptureStdout();
  // An unknown evaluator name leaves the value as it was and prints a warning, which is why
  // standard output is captured around this call.
  EXPECT_EQ(Strings::format("${a}tag$-${a}tag$-${b}nope$"), "<a>-<a>-<b>");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "## Warning: \"nope\" is not a valid evaluator ##\n");
  // The repeated token is evaluated each time it occurs, with no result reused.
  EXPECT_EQ(tagger->calls, 2);
  Strings::evaluators().remove("tag");
  EXPECT_EQ(testkit::messageOf([] { Strings::format("a ${1}"); }),
            "malformed evaluator, could not find [$] after [}].");
}
