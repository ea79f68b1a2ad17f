/*
 * Checks an emitter that draws its particles from a shared pool, and the life of one particle from
 * leaving the pool to going back. Time advances only by the steps a test passes in, so counts and
 * speeds can be compared exactly. The pool is a process-wide singleton, so each test starts and
 * ends with it purged, and the fixed seed makes the random angles repeat.
 */
#include "tools/display/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "runtime/core/Error.h"
#include "runtime/core/Random.h"
#include "tools/display/Particle.h"
#include "tools/pool/ObjectPool.h"

namespace tools::display {
namespace {

using runtime::Ref;

class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime::Random::seed(7);
    pool().purge();
  }
  void TearDown() override { pool().purge(); }
  static pool::ObjectPool& pool() { return pool::ObjectPool::instance(); }
  static const runtime::ClassInfo& particleClass() { return Particle::staticClassInfo(); }
};

TEST_F(ParticleSystemTest, ConstructionRegistersADynamicPoolOfAHundred) {
  auto emitter = runtime::make<ParticleSystem>(particleClass(), 0.5);
  pool::PoolInfo* info = pool().poolOf("tools.display::Particle");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->size, 100u);
  EXPECT_TRUE(info->isDynamic);
  // A particle waiting in the pool is marked destroyed; that flag is how free ones are told apart.
  EXPECT_TRUE(runtime::dynamicRef<Particle>(info->items[0])->destroyed());
}

TEST_F(ParticleSystemTest, EmitsOnTheFrameTheTimerReachesZero) {
  auto emitter = runtime::make<ParticleSystem>(particleClass(), 0.5);
  emitter->setEmitterX(12);
  emitter->setEmitterY(-4);
  emitter->start();
  std::vector<int> counts;
  for (int frame = 1; frame <= 8; ++frame) {
    // Steps of 0.125 are exact in binary, so 0.5 reaches zero exactly on frame 4 and again on
    // frame 8.
    emitter->advanceTime(0.125);
    counts.push_back(emitter->numChildren());
  }
  EXPECT_EQ(counts, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2}));
  auto* first = static_cast<engine::display::DisplayObject*>(emitter->getChildAt(0));
  EXPECT_EQ(emitter->tempParticle.get(), emitter->getChildAt(1));
  // The first particle has flown four frames since it was placed at the emitter point.
  EXPECT_NE(first->x(), 12);
}

TEST_F(ParticleSystemTest, OneLongFrameEmitsOneParticle) {
  auto emitter = runtime::make<ParticleSystem>(particleClass(), 0.1);
  emitter->start();
  // Ten intervals pass in this step, yet one particle appears and the timer restarts at a full
  // 0.1; the surplus time is dropped.
  emitter->advanceTime(1.0);
  EXPECT_EQ(emitter->numChildren(), 1);
  EXPECT_DOUBLE_EQ(emitter->timer, 0.1);
}

TEST_F(ParticleSystemTest, StoppedEmitterLetsItsParticlesExpire) {
  auto emitter = runtime::make<ParticleSystem>(particleClass(), 0.1);
  emitter->start();
  for (int i = 0; i < 5; ++i) emitter->advanceTime(0.1);
  EXPECT_EQ(emitter->numChildren(), 5);
  emitter->stop();
  // Stopping ends emission only, and the emitter must still be advanced. These 1.2 s outlast the
  // one-second life of the youngest particle.
  for (int i = 0; i < 12; ++i) emitter->advanceTime(0.1);
  EXPECT_EQ(emitter->numChildren(), 0);
  EXPECT_EQ(pool().poolOf("tools.display::Particle")->active, 0u);
}

TEST_F(ParticleSystemTest, ParticleSlowsDownAndGoesBackToThePool) {
  pool().registerPool(particleClass(), 2);
  auto holder = runtime::make<engine::display::Sprite>();
  auto p = runtime::dynamicRef<Particle>(pool().getObj(particleClass()));
  holder->addChild(p.get());
  // Angle 0 points along x, so the whole movement shows in x.
  p->setAngle(0);
  std::vector<double> steps;
  for (int i = 0; i < 4; ++i) {
    double before = p->x();
    p->update(0.25);
    steps.push_back(p->x() - before);
  }
  // Each update moves first and then slows by 30: 150 * 0.25 = 37.5, then 120, 90 and 60 give 30,
  // 22.5 and 15, leaving a speed of 30. The fourth update completes one second, which removes the
  // particle from its parent and frees it.
  EXPECT_EQ(steps, (std::vector<double>{37.5, 30, 22.5, 15}));
  EXPECT_DOUBLE_EQ(p->speed(), 30);
  EXPECT_EQ(p->parent(), nullptr);
  EXPECT_TRUE(p->destroyed());
  EXPECT_EQ(pool().poolOf("tools.display::Particle")->active, 0u);
}

TEST_F(ParticleSystemTest, RenewOnlyRestartsAFreeParticle) {
  // With a single slot, the pool must hand the same object back below.
  pool().registerPool(particleClass(), 1);
  auto p = runtime::dynamicRef<Particle>(pool().getObj(particleClass(), 1));
  double angle = p->angle(), rotation = p->rotation();
  EXPECT_GE(angle, 0);
  EXPECT_LT(angle, 2 * std::numbers::pi);
  // An unusual speed shows whether `renew` restarts the particle: while in use it takes the new
  // params but keeps speed 3, and after a return it is back at 150.
  p->setSpeed(3);
  p->renew(2);
  EXPECT_EQ(p->speed(), 3);
  EXPECT_EQ(p->params.toNumber(), 2);
  pool().returnObj(*p);
  auto again = runtime::dynamicRef<Particle>(pool().getObj(particleClass()));
  EXPECT_EQ(again, p);
  EXPECT_EQ(again->speed(), 150);
  EXPECT_EQ(again->lifeTime(), 1);
  EXPECT_NE(again->angle(), angle);
  EXPECT_NE(again->rotation(), rotation);
}

TEST_F(ParticleSystemTest, PurgedPoolsFailLoudly) {
  auto emitter = runtime::make<ParticleSystem>(particleClass(), 0.1);
  emitter->start();
  emitter->advanceTime(0.1);
  // The pool was registered when the emitter was built, so the next emission finds none and
  // throws.
  pool().purge();
  EXPECT_THROW(emitter->advanceTime(0.1), runtime::Exception);
}

}  // namespace
}  // namespace tools::display
