/*
 * Checks how a particle system emits, ages, removes and draws its particles, and how the colour
 * value type converts. Most cases build a recording subclass through the fixture, drive it with
 * advanceTime and compare particle counts, capacities or recorded steps. The recorder hooks
 * creation, initialisation and advancing, and relies on a new particle being advanced straight
 * after it is initialised. Many cases use 8 particles per second with steps of 0.125 s, which
 * binary fractions hold exactly, so counts need no tolerance. The drawing cases pin a particle to
 * one spot and read pixels back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/animation/Juggler.h"
#include "engine/core/RenderSupport.h"
#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/extensions/ColorArgb.h"
#include "engine/extensions/ParticleSystem.h"
#include "engine/textures/Texture.h"
#include "runtime/core/Error.h"
#include "runtime/core/Function.h"
#include "testkit/EngineFixture.h"

namespace {

using engine::extensions::ColorArgb;
using engine::extensions::Particle;
using engine::extensions::ParticleSystem;
using engine::textures::Texture;
using runtime::make;
using runtime::Ref;

// Records the records it makes, the step every fresh particle is first advanced by and the order
// of advances; `place` replaces the default motion with a fixed particle for pixel tests.
class RecordingSystem : public ParticleSystem {
 public:
  using ParticleSystem::ParticleSystem;

  std::vector<Ref<Particle>> records;
  std::vector<double> firstSteps;
  std::vector<Particle*> advanced;
  bool place = false;

 protected:
  Ref<Particle> createParticle() override {
    records.push_back(ParticleSystem::createParticle());
    return records.back();
  }
  void initParticle(Particle& particle) override {
    ParticleSystem::initParticle(particle);
    // Remembered until the next advance, whose step is then the age the particle is born with.
    fresh_ = &particle;
  }
  void advanceParticle(Particle& particle, double passedTime) override {
    // The mark is cleared on every advance, so later passes over the same particle add nothing to
    // firstSteps.
    if (fresh_ == &particle) firstSteps.push_back(passedTime);
    fresh_ = nullptr;
    advanced.push_back(&particle);
    if (!place) return ParticleSystem::advanceParticle(particle, passedTime);
    // This branch leaves currentTime alone, so a placed particle does not age here, and it leaves
    // rotation alone, so a test can set that on the record.
    particle.x = 32;
    particle.y = 32;
    particle.color = 0xFF0000;
    particle.alpha = 1;
    particle.scale = 1;
    particle.totalTime = 100;
  }

 private:
  Particle* fresh_ = nullptr;
};

class ParticleSystemTest : public testkit::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    texture_ = Texture::fromColor(16, 16, 0xFFFFFFFF);
  }

  Ref<RecordingSystem> system(double rate, int initialCapacity = 128, int maxCapacity = 8192) {
    return make<RecordingSystem>(texture_, rate, initialCapacity, maxCapacity);
  }

  // Counts "complete" events of the system.
  int* countCompletes(ParticleSystem& system) {
    // The listener and the fixture share ownership of the counter, so the returned raw pointer
    // stays valid for the whole test even if the system goes first.
    auto count = std::make_shared<int>(0);
    completes_.push_back(count);
    system.addEventListener(engine::events::Event::COMPLETE, runtime::fn([count] { ++*count; }));
    return count.get();
  }

  Ref<Texture> texture_;
  std::vector<std::shared_ptr<int>> completes_;
};

TEST_F(ParticleSystemTest, ConstructionLimitsAndDefaults) {
  // A requested maximum of 10000 is cut to 8192, and the initial capacity is cut to whatever
  // maximum results: 20000 becomes 8192 here, and 16 becomes 4 below.
  auto big = system(8, 20000, 10000);
  EXPECT_EQ(big->maxCapacity(), 8192);
  EXPECT_EQ(big->capacity(), 8192);
  auto small = system(8, 16, 4);
  EXPECT_EQ(small->capacity(), 4);
  EXPECT_EQ(small->numParticles(), 0);
  EXPECT_FALSE(small->isEmitting());
  // The colour texture has premultiplied alpha.
  EXPECT_EQ(small->blendFactorSource(), "one");
  EXPECT_EQ(small->blendFactorDestination(), "oneMinusSourceAlpha");
  auto custom = make<ParticleSystem>(texture_, 8, 4, 8, "sourceAlpha", "one");
  EXPECT_EQ(custom->blendFactorSource(), "sourceAlpha");
  EXPECT_EQ(custom->blendFactorDestination(), "one");
  try {
    make<ParticleSystem>(nullptr, 8);
    FAIL();
  } catch (const runtime::Exception& e) {
    EXPECT_EQ(e.error()->name(), "ArgumentError");
    EXPECT_EQ(e.error()->message(), "texture must not be null");
  }
  EXPECT_THROW(small->setTexture(nullptr), runtime::Exception);
}

TEST_F(ParticleSystemTest, EmitsOnTheCarriedFrameTimeAndAgesNewParticles) {
  auto s = system(10);
  s->start();
  EXPECT_TRUE(s->isEmitting());
  // At 10 per second one particle is due every 0.1 s. The 0.25 s are used up as 0.25, 0.15 and
  // 0.05, each being the first step of one particle, and -0.05 is carried over.
  s->advanceTime(0.25);
  ASSERT_EQ(s->numParticles(), 3);
  ASSERT_EQ(s->firstSteps.size(), 3u);
  EXPECT_NEAR(s->firstSteps[0], 0.25, 1e-12);
  EXPECT_NEAR(s->firstSteps[1], 0.15, 1e-12);
  EXPECT_NEAR(s->firstSteps[2], 0.05, 1e-12);
  s->advanceTime(0.04);  // frame time -0.05 + 0.04 stays below 0
  EXPECT_EQ(s->numParticles(), 3);
  // The carried -0.01 plus 0.02 gives 0.01, which is above 0, so one particle is born with that
  // age.
  s->advanceTime(0.02);
  EXPECT_EQ(s->numParticles(), 4);
  EXPECT_NEAR(s->firstSteps[3], 0.01, 1e-12);
}

TEST_F(ParticleSystemTest, SteadyCountIsRateTimesLifetimeAndDrainingCompletesOnce) {
  auto s = system(8);
  int* completes = countCompletes(*s);
  s->start();
  // Particles live 1 s by default. One is born per step with age 0.125, and one that has reached 1
  // s still counts until the next pass removes it, so the count settles at 8.
  for (int i = 0; i < 20; ++i) s->advanceTime(0.125);
  EXPECT_EQ(s->numParticles(), 8);
  EXPECT_EQ(*completes, 0);
  s->stop();
  EXPECT_FALSE(s->isEmitting());
  // Each pass now removes one particle and adds none: seven passes leave one, and the eighth
  // empties the system and sends the event. A further pass over the empty system must not send it
  // again.
  for (int i = 0; i < 7; ++i) s->advanceTime(0.125);
  EXPECT_EQ(s->numParticles(), 1);
  EXPECT_EQ(*completes, 0);
  s->advanceTime(0.125);
  EXPECT_EQ(s->numParticles(), 0);
  EXPECT_EQ(*completes, 1);
  s->advanceTime(0.125);
  EXPECT_EQ(*completes, 1);
}

TEST_F(ParticleSystemTest, StartDurationsAndStopWithClearing) {
  struct Case {
    double rate, duration;
    int expected;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Half a second at 8 per second gives 4 particles, while a negative duration or a zero rate
  // gives none. Only the infinite duration is still emitting after the full second.
  for (const Case& c : {Case{8, 0.5, 4}, Case{8, -1, 0}, Case{0, 10, 0}, Case{8, inf, 8}}) {
    auto s = system(c.rate);
    s->start(c.duration);
    for (int i = 0; i < 8; ++i) s->advanceTime(0.125);
    EXPECT_EQ(s->numParticles(), c.expected) << c.rate << " " << c.duration;
    EXPECT_EQ(s->isEmitting(), c.duration == inf) << c.duration;
  }
  auto s = system(8);
  int* completes = countCompletes(*s);
  s->start();
  s->advanceTime(0.5);
  // Clearing drops the particles at once instead of letting them age out, and the next pass sends
  // no "complete" event.
  s->stop(true);
  EXPECT_EQ(s->numParticles(), 0);
  s->advanceTime(0.125);
  EXPECT_EQ(*completes, 0);
}

TEST_F(ParticleSystemTest, CapacityDoublesUpToTheMaximumWhichDropsTheRest) {
  auto s = system(8, 1, 5);
  s->start();
  std::vector<int> capacities;
  // The six steps span 0.75 s, so no particle dies meanwhile. Capacity doubles when a particle
  // finds no free slot; 4 would become 8 but stops at 5, and the sixth particle is dropped.
  for (int i = 0; i < 6; ++i) {
    s->advanceTime(0.125);
    capacities.push_back(s->capacity());
  }
  EXPECT_EQ(capacities, (std::vector<int>{1, 2, 4, 4, 5, 5}));
  EXPECT_EQ(s->numParticles(), 5);
  EXPECT_EQ(s->records.size(), 5u);

  // Doubling alone would never leave 0, so growth from an empty buffer has to reach at least 1.
  auto empty = system(8, 0);
  EXPECT_EQ(empty->capacity(), 0);
  empty->start();
  empty->advanceTime(0.125);
  EXPECT_EQ(empty->capacity(), 1);
  EXPECT_EQ(empty->numParticles(), 1);
}

TEST_F(ParticleSystemTest, RemovingADeadParticleMovesTheLastIntoItsSlot) {
  auto s = system(8, 4);
  s->populate(3);
  // populate gives random ages, so all are reset to 0 first and then exactly one is set to the end
  // of its life.
  for (const Ref<Particle>& r : s->records) r->currentTime = 0;
  s->records[0]->currentTime = s->records[0]->totalTime;
  s->advanced.clear();
  s->advanceTime(0.01);
  EXPECT_EQ(s->numParticles(), 2);
  // The last record was moved into the dead one's slot and aged in the same pass.
  EXPECT_EQ(s->advanced, (std::vector<Particle*>{s->records[2].get(), s->records[1].get()}));
  s->advanced.clear();
  s->advanceTime(0.01);
  EXPECT_EQ(s->advanced, (std::vector<Particle*>{s->records[2].get(), s->records[1].get()}));
}

TEST_F(ParticleSystemTest, PopulateGrowsTheCapacityAndAgesEachParticle) {
  auto s = system(8, 4);
  // populate grows to the live count plus the requested count instead of doubling: 0 + 10 here,
  // and 3 + 10 = 13 below.
  s->populate(10);
  EXPECT_EQ(s->capacity(), 10);
  EXPECT_EQ(s->numParticles(), 10);
  for (double step : s->firstSteps) {
    EXPECT_GE(step, 0);
    EXPECT_LT(step, 1);
  }
  auto partly = system(8, 4);
  partly->populate(3);
  partly->populate(10);
  EXPECT_EQ(partly->capacity(), 13);
  // Lowering the maximum below the live count cuts the particles to 5 at the next populate but
  // does not shrink the capacity.
  partly->setMaxCapacity(5);
  partly->populate(1);
  EXPECT_EQ(partly->numParticles(), 5);
  EXPECT_EQ(partly->capacity(), 13);
  EXPECT_THROW(partly->populate(-1), runtime::Exception);
}

TEST_F(ParticleSystemTest, BoundsAreTheOriginWithoutSize) {
  auto s = system(8);
  s->setX(100);
  s->setY(50);
  auto parent = make<engine::display::Sprite>();
  parent->addChild(s.get());
  s->populate(5);
  s->advanceTime(0.1);
  // The particles have moved by now, yet only the system's own position shows up in the bounds.
  auto bounds = s->getBounds(parent.get());
  EXPECT_EQ(bounds->x, 100);
  EXPECT_EQ(bounds->y, 50);
  EXPECT_EQ(bounds->width, 0);
  EXPECT_EQ(bounds->height, 0);
}

TEST_F(ParticleSystemTest, AJugglerAdvancesIt) {
  auto s = system(8);
  auto juggler = make<engine::animation::Juggler>();
  juggler->add(s);
  s->start();
  juggler->advanceTime(0.25);
  EXPECT_EQ(s->numParticles(), 2);
}

TEST_F(ParticleSystemTest, DrawsItsParticlesInOneCallAndNothingWhenEmpty) {
  auto s = system(8);
  s->place = true;
  root().addChild(s.get());
  engine_->render();
  EXPECT_EQ(engine_->support().drawCount(), 0);
  // Populating and then advancing by 0 applies the fixed placement without any time passing.
  s->populate(1);
  s->advanceTime(0);
  engine_->render();
  EXPECT_EQ(engine_->support().drawCount(), 1);
  auto p = drawStage();
  // The 16-point square centred on 32 covers 24 to 40 on both axes, so 25 is inside while 22 and
  // 43 are outside.
  expectNear(pixel(p, 32, 32), {255, 0, 0});
  expectNear(pixel(p, 25, 25), {255, 0, 0});
  expectNear(pixel(p, 22, 32), {0, 0, 0});
  expectNear(pixel(p, 32, 43), {0, 0, 0});
  // A quarter turn of an eighth: the corners of the square become points of a diamond.
  s->records[0]->rotation = std::numbers::pi / 4;
  s->advanceTime(0);
  p = drawStage();
  // Half the diagonal is about 11.3, so the upper tip reaches about 20.7 and covers row 22, while
  // the old corner at (25, 25) falls outside.
  expectNear(pixel(p, 32, 22), {255, 0, 0});
  expectNear(pixel(p, 25, 25), {0, 0, 0});
}

TEST_F(ParticleSystemTest, ALostContextRebuildsBuffersAndProgram) {
  auto s = system(8);
  s->place = true;
  root().addChild(s.get());
  s->populate(1);
  s->advanceTime(0);
  auto* lost = engine_->instanceContext();
  stage3D_->loseContext();
  // The old pointer is only compared, never followed. A different address means the replacement
  // context has arrived.
  runUntil([&] { return engine_->instanceContext() != lost; });
  ASSERT_NE(engine_->instanceContext(), lost);
  EXPECT_TRUE(engine_->hasProgram("ext.ParticleSystem.bgra"));
  EXPECT_EQ(s->numParticles(), 1);
  expectNear(pixel(drawStage(), 32, 32), {255, 0, 0});
}

TEST_F(ParticleSystemTest, DisposeReleasesBuffersAndLaterCallsAreHarmless) {
  auto s = system(8);
  root().addChild(s.get());
  s->populate(2);
  s->dispose();
  s->advanceTime(0.1);
  engine_->render();
  EXPECT_EQ(engine_->support().drawCount(), 0);
}

TEST(ColorArgbTest, ConvertsWithClampingAndTruncation) {
  // 1.2 clamps to FF, 0.5 * 255 = 127.5 truncates to 7F, and -0.3 clamps to 0.
  EXPECT_EQ(ColorArgb(1.2, 0.5, -0.3).toRgb(), 0xFF7F00u);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Not-a-number channels convert to 0.
  EXPECT_EQ(ColorArgb(nan, 1, nan, 1).toArgb(), 0xFF00FF00u);
  auto c = ColorArgb::createFromRgb(0x336699);
  EXPECT_DOUBLE_EQ(c->red, 0.2);
  EXPECT_DOUBLE_EQ(c->green, 0.4);
  EXPECT_DOUBLE_EQ(c->blue, 0.6);
  // An RGB source carries no alpha: creating from it gives 0, and fromRgb below keeps the alpha
  // already set.
  EXPECT_EQ(c->alpha, 0);
  EXPECT_EQ(c->toArgb(), 0x00336699u);
  c->alpha = 0.5;
  c->fromRgb(0xFFFFFF);
  EXPECT_EQ(c->alpha, 0.5);
  // Guards the round trip: 128 / 255 * 255 must not truncate down to 7F.
  EXPECT_EQ(ColorArgb::createFromArgb(0x80FF0000)->toArgb(), 0x80FF0000u);
  ColorArgb copy;
  copy.copyFrom(*c);
  EXPECT_EQ(copy.toArgb(), c->toArgb());
}

}  // namespace
