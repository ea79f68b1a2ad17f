/*
 * Schedules callbacks through Time::delay, moves the app's clock forward and checks when they ran
 * and with what. Delays are in seconds, while app.advance takes milliseconds. Callbacks from
 * recorder() append their arguments to calls, and the tests compare that log with the record list
 * that Time shares between calls.
 */
#include "tools/utils/Time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "platform/app/AppFixture.h"
#include "runtime/core/Array.h"

namespace tools::utils {
namespace {

using runtime::Value;

class TimeTest : public AppTest {
 protected:
  void TearDown() override {
    // Records left in the shared list may hold callbacks that capture this fixture, so they go
    // before the base class tears the app down.
    Time::clearAllDelays();
    AppTest::TearDown();
  }
  // A callback that records the arguments of each call.
  runtime::Ref<runtime::Function> recorder() {
    return runtime::restFn(0, [this](std::span<const Value> args) {
      calls.emplace_back(args.begin(), args.end());
      return Value();
    });
  }
  std::vector<std::vector<Value>> calls;
};

TEST_F(TimeTest, ParametersArriveAsOneArray) {
  Time::delay(recorder(), 0.5, 5, 7);
  // 450 ms falls short of the 500 ms delay; the next 70 ms make 520 and fire it. The last 1000 ms
  // prove that it does not repeat.
  app.advance(450);
  EXPECT_TRUE(calls.empty());
  app.advance(70);
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].size(), 1u);
  auto* params = calls[0][0].as<runtime::Array>();
  ASSERT_NE(params, nullptr);
  EXPECT_EQ(params->join(","), "5,7");
  app.advance(1000);
  EXPECT_EQ(calls.size(), 1u);
}

TEST_F(TimeTest, WithoutParametersTheCallbackGetsNone) {
  Time::delay(recorder(), 0.1);
  app.advance(120);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_TRUE(calls[0].empty());
}

TEST_F(TimeTest, ClearDelayCancelsOnlyTheEarliestRecord) {
  auto f = recorder();
  Time::delay(f, 1, std::string("first"));
  Time::delay(f, 2, std::string("second"));
  Time::clearDelay(f);
  ASSERT_EQ(Time::functions()->size(), 1u);
  app.advance(2100);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0][0].as<runtime::Array>()->get(0).toString(), "second");
}

TEST_F(TimeTest, ClearDelayHitsAFiredRecordFirst) {
  auto f = recorder();
  Time::delay(f, 1);
  app.advance(1100);
  Time::delay(f, 5);
  // The 1 s record has fired but is still listed and matches f, so it is the one removed. The 5 s
  // record stays and makes the second call.
  Time::clearDelay(f);
  EXPECT_EQ(Time::functions()->size(), 1u);
  app.advance(5100);
  EXPECT_EQ(calls.size(), 2u);
}

class Owner : public runtime::Object {
 public:
  void tick() { ++ticks; }
  int ticks = 0;
};

TEST_F(TimeTest, BoundMethodsOfOneObjectAreOneFunction) {
  auto owner = runtime::make<Owner>();
  // The two method() results are separate objects, yet clearDelay must match them by owner and
  // member.
  Time::delay(runtime::method(owner, &Owner::tick), 1);
  Time::clearDelay(runtime::method(owner, &Owner::tick));
  app.advance(1100);
  EXPECT_EQ(owner->ticks, 0);
}

TEST_F(TimeTest, ClearAllDelaysEmptiesTheListAndDelaysStillWork) {
  Time::delay(recorder(), 1);
  Time::delay(recorder(), 0.5);
  // At 600 ms the 0.5 s callback has run and the 1 s one is pending, so clearing leaves the count
  // at 1.
  app.advance(600);
  Time::clearAllDelays();
  EXPECT_TRUE(Time::functions()->empty());
  app.advance(1000);
  EXPECT_EQ(calls.size(), 1u);
  Time::delay(recorder(), 0);
  app.advance(20);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TimeTest, ZeroAndNegativeDelaysRunAtTheNextTurn) {
  Time::delay(recorder(), -3);
  Time::delay(recorder(), NAN);
  EXPECT_TRUE(calls.empty());
  app.advance(20);
  EXPECT_EQ(calls.size(), 2u);
}

TEST(TimeClock, TimeIsTheLowWordOfEpochMilliseconds) {
  auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::system_clock::now().time_since_epoch())
                 .count();
  // The low 32 bits are read as signed: a low word of 0x80000000 becomes -2147483648. The
  // tolerance of 1000 ms covers the time between the two clock reads.
  int32_t expected = static_cast<int32_t>(static_cast<uint32_t>(now & 0xFFFFFFFF));
  EXPECT_NEAR(static_cast<double>(Time::time()), static_cast<double>(expected), 1000);
}

}  // namespace
}  // namespace tools::utils
