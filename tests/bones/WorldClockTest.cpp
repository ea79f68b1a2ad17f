/*
 * Drives the animation clock with virtual platform time, so a test decides how much time passes
 * between steps. Steppers added to the clock append their id and step length to the fixture's log,
 * and most checks read that log after advanceTime to see who was stepped, in which order and by
 * how much. The last two tests use the shared clock instead of the fixture's own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "bones/animation/WorldClock.h"
#include "platform/app/Clock.h"

namespace {

using bones::animation::IAnimatable;
using bones::animation::WorldClock;
using platform::app::Clock;
using runtime::make;
using runtime::Ref;

// Records its steps into a shared log, and may act during its step.
class Stepper : public runtime::Object, public IAnimatable {
 public:
  Stepper(std::vector<std::pair<int, double>>& log, int id) : log_(log), id_(id) {}
  void advanceTime(double passedTime) override {
    log_.emplace_back(id_, passedTime);
    // The step is logged before the hook runs, so whatever the hook changes in the clock comes
    // after the stepper's own entry. Calling an empty std::function would throw, hence the test.
    if (onStep) onStep();
  }
  std::function<void()> onStep;

 private:
  std::vector<std::pair<int, double>>& log_;
  int id_;
};

class WorldClockTest : public ::testing::Test {
 protected:
  void SetUp() override { Clock::setVirtual(true); }
  void TearDown() override { Clock::setVirtual(false); }
  Ref<Stepper> stepper(int id) { return make<Stepper>(log_, id); }
  std::vector<int> ids() const {
    std::vector<int> result;
    for (const auto& [id, time] : log_) result.push_back(id);
    return result;
  }
  // Declared before clock_ and so destroyed after it: steppers keep a reference to this vector and
  // must not outlive it.
  std::vector<std::pair<int, double>> log_;
  // Built with the fixture, before SetUp turns virtual time on.
  Ref<WorldClock> clock_ = make<WorldClock>();
};

TEST_F(WorldClockTest, MeasuresElapsedTimeAndScalesIt) {
  auto a = stepper(1);
  clock_->add(a);
  Clock::advance(500);
  clock_->advanceTime(-1);
  clock_->advanceTime(-1);  // the same millisecond: no time passes
  clock_->setTimeScale(2);
  // A step of 0 or more is taken as given instead of being measured: 0.25 at scale 2 reaches the
  // stepper as 0.5.
  clock_->advanceTime(0.25);
  ASSERT_EQ(log_.size(), 3u);
  EXPECT_NEAR(log_[0].second, 0.5, 1e-3);
  EXPECT_EQ(log_[1].second, 0);
  EXPECT_EQ(log_[2].second, 0.5);
  EXPECT_NEAR(clock_->time(), platform::app::getTimer() * 0.001, 1e-9);
}

TEST_F(WorldClockTest, TimeScaleRefusesNegativeAndNaN) {
  for (double value : {-1.0, std::nan("")}) {
    clock_->setTimeScale(value);
    EXPECT_EQ(clock_->timeScale(), 0);
  }
  clock_->setTimeScale(0.5);
  EXPECT_EQ(clock_->timeScale(), 0.5);
}

TEST_F(WorldClockTest, AddIgnoresNullAndDuplicates) {
  auto a = stepper(1);
  clock_->add(nullptr);
  clock_->add(a);
  clock_->add(a);
  clock_->advanceTime(0.1);
  EXPECT_EQ(ids(), std::vector<int>{1});
  clock_->remove(stepper(9));  // not there: ignored
  EXPECT_TRUE(clock_->contains(a));
  clock_->clear();
  EXPECT_FALSE(clock_->contains(a));
}

TEST_F(WorldClockTest, RemovalsAndAdditionsDuringAPassTakeEffectInOrder) {
  auto a = stepper(1), b = stepper(2), c = stepper(3), d = stepper(4);
  clock_->add(a);
  clock_->add(b);
  clock_->add(c);
  a->onStep = [&] {
    clock_->remove(b);  // before its turn: skipped
    clock_->add(d);     // stepped from the next pass on
  };
  clock_->advanceTime(0.1);
  EXPECT_EQ(ids(), (std::vector<int>{1, 3}));
  a->onStep = nullptr;
  log_.clear();
  clock_->advanceTime(0.1);
  EXPECT_EQ(ids(), (std::vector<int>{1, 3, 4}));
  // Removed and added again in the same pass: it moves to the end.
  c->onStep = [&] {
    clock_->remove(a);
    clock_->add(a);
  };
  clock_->advanceTime(0.1);
  c->onStep = nullptr;
  log_.clear();
  clock_->advanceTime(0.1);
  EXPECT_EQ(ids(), (std::vector<int>{3, 4, 1}));
}

TEST_F(WorldClockTest, SharedClockIsOne) {
  EXPECT_EQ(WorldClock::clock(), WorldClock::clock());
}

TEST_F(WorldClockTest, AResetSharedClockIsMadeAnewReadingTheTimerThen) {
  // A counted copy, not a reference: it keeps the old clock alive, so the new one cannot get the
  // same address and make the comparison meaningless.
  const Ref<WorldClock> before = WorldClock::clock();
  Clock::advance(1500);
  WorldClock::resetClock();
  const Ref<WorldClock>& after = WorldClock::clock();
  EXPECT_NE(after, before);
  EXPECT_EQ(after->time(), platform::app::getTimer() * 0.001);
}

}  // namespace
