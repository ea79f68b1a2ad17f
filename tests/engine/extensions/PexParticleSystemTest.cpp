/*
 * Checks a particle system configured from an XML document: how parameters are read, converted and
 * limited, and how particles then move, change and draw. Tests take either a document with every
 * parameter set or a plain one whose named elements are overridden, and build a recording subclass
 * from it. That subclass keeps each particle record, so a test can reset a particle's fields,
 * advance the system and compare the result with hand-computed motion. Because populate ages
 * particles at random, cases needing exact values reset the record or start emission with a tiny
 * step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "engine/extensions/PexParticle.h"
#include "engine/extensions/PexParticleSystem.h"
#include "engine/textures/Texture.h"
#include "runtime/core/Conversions.h"
#include "runtime/core/Error.h"
#include "runtime/formats/XML.h"
#include "testkit/EngineFixture.h"

namespace {

using engine::extensions::ColorArgb;
using engine::extensions::Particle;
using engine::extensions::PexParticle;
using engine::extensions::PexParticleSystem;
using engine::textures::Texture;
using runtime::make;
using runtime::Ref;
using runtime::XML;

// Documents give angles in degrees while the getters return radians, so expected angles are
// multiplied by this.
constexpr double kDegree = std::numbers::pi / 180;

// Keeps the records it makes, so tests can follow single particles.
class RecordingPex : public PexParticleSystem {
 public:
  using PexParticleSystem::PexParticleSystem;
  std::vector<Ref<PexParticle>> records;

 protected:
  Ref<Particle> createParticle() override {
    Ref<Particle> record = PexParticleSystem::createParticle();
    // The base hands the record out under its general type; the cast gives tests access to
    // velocity, start point and colour fields.
    records.push_back(runtime::dynamicRef<PexParticle>(record));
    return record;
  }
};

// Every parameter with a value of its own.
const char* const kFullDocument = R"(<particleEmitterConfig>
  <sourcePositionVariance x="1.5" y="2.5"/>
  <gravity x="3" y="-4"/>
  <emitterType value="1"/>
  <maxParticles value="500"/>
  <particleLifeSpan value="2"/>
  <particleLifespanVariance value="0.25"/>
  <startParticleSize value="20"/>
  <startParticleSizeVariance value="5"/>
  <finishParticleSize value="40"/>
  <FinishParticleSizeVariance value="6"/>
  <angle value="90"/>
  <angleVariance value="10"/>
  <rotationStart value="45"/>
  <rotationStartVariance value="15"/>
  <rotationEnd value="180"/>
  <rotationEndVariance value="30"/>
  <speed value="100"/>
  <speedVariance value="7"/>
  <radialAcceleration value="8"/>
  <radialAccelVariance value="9"/>
  <tangentialAcceleration value="11"/>
  <tangentialAccelVariance value="12"/>
  <maxRadius value="13"/>
  <maxRadiusVariance value="14"/>
  <minRadius value="  15.5px"/>
  <rotatePerSecond value="60"/>
  <rotatePerSecondVariance value="120"/>
  <startColor red="0.1" green="0.2" blue="0.3" alpha="0.4"/>
  <startColorVariance red="0.5" green="0.6" blue="0.7" alpha="0.8"/>
  <finishColor red="0.9" green="1" blue="0.05" alpha="0.15"/>
  <finishColorVariance red="0.25" green="0.35" blue="0.45" alpha="0.55"/>
  <blendFuncSource value="770"/>
  <blendFuncDestination value="0x1"/>
</particleEmitterConfig>)";

// A document with every parameter: 100 red particles of 16 points living 1 s, standing still,
// with no variances; `changes` replaces the attributes of the named elements.
std::string plainDocument(const std::map<std::string, std::string>& changes = {}) {
  // Equal start and end values with zero variances keep size and colour constant, so a random age
  // does not affect them.
  std::map<std::string, std::string> elements = {
      {"maxParticles", R"(value="100")"},
      {"particleLifeSpan", R"(value="1")"},
      {"startParticleSize", R"(value="16")"},
      {"finishParticleSize", R"(value="16")"},
      {"startColor", R"(red="1" green="0" blue="0" alpha="1")"},
      {"finishColor", R"(red="1" green="0" blue="0" alpha="1")"},
      {"startColorVariance", R"(red="0" green="0" blue="0" alpha="0")"},
      {"finishColorVariance", R"(red="0" green="0" blue="0" alpha="0")"},
      {"sourcePositionVariance", R"(x="0" y="0")"},
      {"gravity", R"(x="0" y="0")"},
      {"blendFuncSource", R"(value="1")"},
      {"blendFuncDestination", R"(value="771")"}};
  for (const char* zero : {"emitterType",
                           "particleLifespanVariance",
                           "startParticleSizeVariance",
                           "FinishParticleSizeVariance",
                           "angle",
                           "angleVariance",
                           "rotationStart",
                           "rotationStartVariance",
                           "rotationEnd",
                           "rotationEndVariance",
                           "speed",
                           "speedVariance",
                           "radialAcceleration",
                           "radialAccelVariance",
                           "tangentialAcceleration",
                           "tangentialAccelVariance",
                           "maxRadius",
                           "maxRadiusVariance",
                           "minRadius",
                           "rotatePerSecond",
                           "rotatePerSecondVariance"}) {
    elements[zero] = R"(value="0")";
  }
  // Applied last so that changes win over the defaults. A name not among the defaults is added as
  // a further element, not rejected.
  for (const auto& [name, attributes] : changes) elements[name] = attributes;
  std::string document = "<e>";
  for (const auto& [name, attributes] : elements) document += "<" + name + " " + attributes + "/>";
  return document + "</e>";
}

// The attribute text of a single value.
std::string value(double v) {
  return "value=\"" + runtime::numberToString(v) + "\"";
}

class PexParticleSystemTest : public testkit::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    texture_ = Texture::fromColor(16, 16, 0xFFFFFFFF);
  }

  // The texture is 16 points wide, so a size of 16 in the document corresponds to a scale of 1.
  Ref<RecordingPex> pex(const std::string& document) {
    return make<RecordingPex>(XML::parse(document), texture_);
  }

  Ref<Texture> texture_;
};

void expectColor(const ColorArgb& c, double r, double g, double b, double a) {
  EXPECT_DOUBLE_EQ(c.red, r);
  EXPECT_DOUBLE_EQ(c.green, g);
  EXPECT_DOUBLE_EQ(c.blue, b);
  EXPECT_DOUBLE_EQ(c.alpha, a);
}

TEST_F(PexParticleSystemTest, ReadsEveryParameter) {
  // Since neighbouring parameters have different values, a getter reading the wrong element would
  // fail here.
  auto s = pex(kFullDocument);
  EXPECT_EQ(s->emitterXVariance(), 1.5);
  EXPECT_EQ(s->emitterYVariance(), 2.5);
  EXPECT_EQ(s->gravityX(), 3);
  EXPECT_EQ(s->gravityY(), -4);
  EXPECT_EQ(s->emitterType(), 1);
  EXPECT_EQ(s->maxNumParticles(), 500);
  EXPECT_EQ(s->lifespan(), 2);
  EXPECT_EQ(s->lifespanVariance(), 0.25);
  EXPECT_EQ(s->startSize(), 20);
  EXPECT_EQ(s->startSizeVariance(), 5);
  EXPECT_EQ(s->endSize(), 40);
  EXPECT_EQ(s->endSizeVariance(), 6);
  // 90 degrees in the document.
  EXPECT_DOUBLE_EQ(s->emitAngle(), std::numbers::pi / 2);
  EXPECT_DOUBLE_EQ(s->emitAngleVariance(), 10 * kDegree);
  EXPECT_DOUBLE_EQ(s->startRotation(), 45 * kDegree);
  EXPECT_DOUBLE_EQ(s->startRotationVariance(), 15 * kDegree);
  EXPECT_DOUBLE_EQ(s->endRotation(), std::numbers::pi);
  EXPECT_DOUBLE_EQ(s->endRotationVariance(), 30 * kDegree);
  EXPECT_EQ(s->speed(), 100);
  EXPECT_EQ(s->speedVariance(), 7);
  EXPECT_EQ(s->radialAcceleration(), 8);
  EXPECT_EQ(s->radialAccelerationVariance(), 9);
  EXPECT_EQ(s->tangentialAcceleration(), 11);
  EXPECT_EQ(s->tangentialAccelerationVariance(), 12);
  EXPECT_EQ(s->maxRadius(), 13);
  EXPECT_EQ(s->maxRadiusVariance(), 14);
  // The document holds "  15.5px": leading blanks and the trailing unit are ignored when the
  // number is read.
  EXPECT_EQ(s->minRadius(), 15.5);
  EXPECT_DOUBLE_EQ(s->rotatePerSecond(), 60 * kDegree);
  EXPECT_DOUBLE_EQ(s->rotatePerSecondVariance(), 120 * kDegree);
  expectColor(*s->startColor(), 0.1, 0.2, 0.3, 0.4);
  expectColor(*s->startColorVariance(), 0.5, 0.6, 0.7, 0.8);
  expectColor(*s->endColor(), 0.9, 1, 0.05, 0.15);
  expectColor(*s->endColorVariance(), 0.25, 0.35, 0.45, 0.55);
  EXPECT_EQ(s->blendFactorSource(), "sourceAlpha");
  // Written as 0x1 in the document, so hexadecimal text is accepted for the factors.
  EXPECT_EQ(s->blendFactorDestination(), "one");
  // The rate follows from the maximum count divided by the lifespan: 500 / 2.
  EXPECT_EQ(s->emissionRate(), 250);
  EXPECT_EQ(s->capacity(), 500);
  EXPECT_EQ(s->maxCapacity(), 500);
  EXPECT_FALSE(s->isEmitting());
}

TEST_F(PexParticleSystemTest, MissingValuesReadAsNotANumberZeroAndZeroFactors) {
  // An element without its attribute and a missing element give the same result: not-a-number for
  // fractional parameters, 0 for whole ones. The lifespan stays not-a-number too, as the lower
  // limit does not catch it.
  auto s = pex("<config><speed/></config>");
  EXPECT_TRUE(std::isnan(s->speed()));
  EXPECT_TRUE(std::isnan(s->gravityX()));
  EXPECT_TRUE(std::isnan(s->lifespan()));
  EXPECT_EQ(s->maxNumParticles(), 0);
  EXPECT_EQ(s->emitterType(), 0);
  EXPECT_TRUE(std::isnan(s->startColor()->red));
  EXPECT_TRUE(std::isnan(s->endColorVariance()->alpha));
  // A missing factor reads as 0, which is a valid table entry and so does not raise an error.
  EXPECT_EQ(s->blendFactorSource(), "zero");
  EXPECT_EQ(s->blendFactorDestination(), "zero");
  EXPECT_EQ(s->capacity(), 0);
}

TEST_F(PexParticleSystemTest, BlendFactorsOutsideTheTableFailBeforeTheTexture) {
  struct Case {
    const char* source;
    const char* destination;
    const char* message;
  };
  // In the last case both factors are invalid and the message names the source, so that one is
  // looked up first.
  for (const Case& c : {Case{"2", "1", "unsupported blending function: 2"},
                        Case{"1", "776", "unsupported blending function: 776"},
                        Case{"-3", "2", "unsupported blending function: -3"}}) {
    const std::string document = std::string("<e><blendFuncSource value=\"") + c.source +
                                 "\"/><blendFuncDestination value=\"" + c.destination + "\"/></e>";
    try {
      // The texture is null as well, so getting the blending message proves that the factors are
      // checked earlier.
      make<PexParticleSystem>(XML::parse(document), nullptr);
      FAIL() << c.message;
    } catch (const runtime::Exception& e) {
      EXPECT_EQ(e.error()->name(), "ArgumentError");
      EXPECT_EQ(e.error()->message(), c.message);
    }
  }
  try {
    // Both factors default to 0 and pass, which lets the null texture be reported.
    make<PexParticleSystem>(XML::parse("<e/>"), nullptr);
    FAIL();
  } catch (const runtime::Exception& e) {
    EXPECT_EQ(e.error()->message(), "texture must not be null");
  }
}

TEST_F(PexParticleSystemTest, LifespanAndParticleCountLimits) {
  auto s = pex(plainDocument({{"maxParticles", value(10000)}, {"particleLifeSpan", value(0)}}));
  // A lifespan of 0 is raised to 0.01, which keeps the division for the emission rate finite.
  EXPECT_EQ(s->lifespan(), 0.01);
  EXPECT_EQ(s->maxCapacity(), 8192);
  EXPECT_EQ(s->capacity(), 8192);
  // The count read from the document is kept as written although the capacity is cut to 8192, and
  // the rate uses the uncut number: 10000 / 0.01.
  EXPECT_EQ(s->maxNumParticles(), 10000);
  EXPECT_DOUBLE_EQ(s->emissionRate(), 10000 / 0.01);
  s->setLifespan(-1);
  EXPECT_EQ(s->lifespan(), 0.01);
  s->setLifespan(2);
  s->setMaxNumParticles(10000);
  // Unlike the constructor, the setter stores the limited count, so the rate becomes 8192 / 2 =
  // 4096.
  EXPECT_EQ(s->maxNumParticles(), 8192);
  EXPECT_EQ(s->emissionRate(), 4096);
  s->setMaxNumParticles(100);
  EXPECT_EQ(s->maxCapacity(), 100);
  EXPECT_EQ(s->emissionRate(), 50);
  // Lowering the maximum changes the limit and the rate (100 / 2 = 50) but leaves the allocated
  // capacity.
  EXPECT_EQ(s->capacity(), 8192);
}

TEST_F(PexParticleSystemTest, GravityEmitterShootsAlongTheAngleAndAccelerates) {
  // Type 2 must behave like type 0; the radial motion belongs to type 1.
  for (int type : {0, 2}) {
    auto s = pex(plainDocument({{"emitterType", value(type)},
                                {"angle", value(90)},
                                {"speed", value(100)},
                                {"gravity", R"(x="10" y="0")"}}));
    s->setEmitterX(5);
    s->setEmitterY(7);
    s->populate(1);
    PexParticle& p = *s->records[0];
    // populate aged it by a random part of its lifetime; start it again from the emitter.
    p.x = 5;
    p.y = 7;
    p.velocityX = 0;
    p.velocityY = 100;
    p.currentTime = 0;
    // Velocity is updated before position: gravity adds 10 * 0.5 = 5 to velocityX, and x then
    // moves by 5 * 0.5 = 2.5. With the opposite order x would stay at 5.
    s->advanceTime(0.5);
    EXPECT_NEAR(p.velocityX, 5, 1e-9) << type;
    EXPECT_NEAR(p.velocityY, 100, 1e-9) << type;
    EXPECT_NEAR(p.x, 5 + 2.5, 1e-9) << type;
    EXPECT_NEAR(p.y, 7 + 50, 1e-9) << type;
  }
}

TEST_F(PexParticleSystemTest, FreshGravityParticleStartsWithTheDocumentVelocity) {
  auto s = pex(plainDocument({{"angle", value(90)}, {"speed", value(100)}}));
  s->start();
  // The plain document gives 100 particles per second, so this step emits exactly one, already
  // aged by 0.01 s: 100 * 0.01 moves it 1 point down.
  s->advanceTime(0.01);
  ASSERT_EQ(s->numParticles(), 1);
  const PexParticle& p = *s->records[0];
  EXPECT_NEAR(p.velocityX, 0, 1e-9);
  EXPECT_NEAR(p.velocityY, 100, 1e-9);
  EXPECT_NEAR(p.y, 1, 1e-9);
  EXPECT_EQ(p.totalTime, 1);
}

TEST_F(PexParticleSystemTest, RadialAndTangentialAccelerationFollowTheStartPoint) {
  auto s = pex(
      plainDocument({{"radialAcceleration", value(10)}, {"tangentialAcceleration", value(20)}}));
  s->populate(1);
  PexParticle& p = *s->records[0];
  // The random age is cleared so the particle outlives both steps below.
  p.currentTime = 0;
  p.startX = 0;
  p.startY = 0;
  p.x = 3;
  p.y = 4;
  p.velocityX = 0;
  p.velocityY = 0;
  // From the start point (0, 0) to (3, 4) the distance is 5. The expected velocity is 0.1 * (6 -
  // 16) = -1 across and 0.1 * (8 + 12) = 2 down.
  s->advanceTime(0.1);
  // Radial direction (0.6, 0.8), tangential (-0.8, 0.6).
  EXPECT_NEAR(p.velocityX, 0.1 * (0.6 * 10 - 0.8 * 20), 1e-9);
  EXPECT_NEAR(p.velocityY, 0.1 * (0.8 * 10 + 0.6 * 20), 1e-9);
  // At its start point the direction vanishes and only gravity would act.
  p.x = 0;
  p.y = 0;
  p.velocityX = 0;
  p.velocityY = 0;
  s->advanceTime(0.1);
  // The distance is 0 here, so dividing by it unguarded would give not-a-number instead of 0.
  EXPECT_EQ(p.velocityX, 0);
  EXPECT_EQ(p.velocityY, 0);
}

TEST_F(PexParticleSystemTest, RadialEmitterShrinksTheRadiusAndDiesBelowTheMinimum) {
  for (double minRadius : {0.0, 50.0}) {
    auto s = pex(plainDocument(
        {{"emitterType", value(1)}, {"maxRadius", value(100)}, {"minRadius", value(minRadius)}}));
    s->setEmitterX(10);
    s->start();
    // The radius falls from 100 to 0 over the 1 s life, so 0.001 s takes it to 99.9. At angle 0
    // the particle sits that far to the left of the emitter.
    s->advanceTime(0.001);
    // Stopping leaves a single particle to follow, so the loop ends when that one dies.
    s->stop();
    ASSERT_EQ(s->numParticles(), 1);
    const PexParticle& p = *s->records[0];
    EXPECT_NEAR(p.x, 10 - 99.9, 1e-9);
    EXPECT_NEAR(p.y, 0, 1e-9);
    int steps = 1;
    // The bound of 200 steps is about twice the lifetime and keeps a particle that never dies from
    // hanging the test.
    while (s->numParticles() > 0 && steps < 200) {
      s->advanceTime(0.01);
      ++steps;
    }
    // Two steps are taken off the count: the first, which was 0.001 s long, and the last, which
    // only removes the particle. With a minimum of 50 the radius is 49.9 after fifty more steps,
    // giving about 0.5 s.
    const double lifetime = 0.001 + (steps - 2) * 0.01;
    EXPECT_NEAR(lifetime, minRadius == 0 ? 1.0 : 0.5, 0.011) << minRadius;
  }
}

TEST_F(PexParticleSystemTest, SizesRotationAndColoursInterpolateOverTheLifetime) {
  auto s =
      pex(plainDocument({{"startParticleSize", value(0)},
                         {"finishParticleSize", value(32)},
                         {"rotationEnd", value(90)},
                         {"startColor", R"(red="0.5" green="0.25" blue="0" alpha="1")"},
                         {"finishColor", R"(red="2.5" green="0.25" blue="1" alpha="-1")"},
                         {"startColorVariance", R"(red="0" green="0.5" blue="0" alpha="0")"}}));
  s->start();
  // A step this small emits one particle that is practically unaged, so its start values can be
  // read. Stopping then keeps the long step below from emitting more.
  s->advanceTime(1e-9);
  s->stop();
  const PexParticle& p = *s->records[0];
  // A start size of 0 is raised to 0.1, and dividing by the 16-point texture turns sizes into
  // scales.
  EXPECT_NEAR(p.scale, 0.1 / 16, 1e-8);
  EXPECT_NEAR(p.scaleDelta, (32 - 0.1) / 16, 1e-9);
  EXPECT_NEAR(p.colorArgb->red, 0.5, 1e-6);  // a variance of 0 leaves the channel exact
  // The start value 0.25 with a variance of 0.5 allows -0.25 to 0.75; the drawn value is not
  // clamped at this stage.
  EXPECT_GE(p.colorArgb->green, -0.25);
  EXPECT_LE(p.colorArgb->green, 0.75);
  s->advanceTime(0.75);
  EXPECT_NEAR(p.rotation, 0.75 * std::numbers::pi / 2, 1e-6);
  // Red goes from 0.5 to 2.5 in 1 s, so at 0.75 s it is 0.5 + 2 * 0.75 = 2. The unclamped value is
  // kept in colorArgb.
  EXPECT_NEAR(p.colorArgb->red, 2.0, 1e-6);
  EXPECT_EQ(p.color >> 16, 0xFFu);   // drawn clamped
  EXPECT_NEAR(p.alpha, -0.5, 1e-6);  // alpha goes to the vertices unchanged
}

TEST_F(PexParticleSystemTest, ChangedParametersApplyToLaterParticles) {
  auto s = pex(plainDocument({{"speed", value(10)}}));
  // Both end points are changed, so green stays at 1 whatever random age populate gives the
  // particle.
  s->startColor()->green = 1;  // the system's own colour objects
  s->endColor()->green = 1;
  s->setSpeed(20);
  s->populate(1);
  // Only the length of the velocity is compared; nothing accelerates the particle, so it keeps the
  // new speed.
  EXPECT_NEAR(std::hypot(s->records[0]->velocityX, s->records[0]->velocityY), 20, 1e-9);
  EXPECT_EQ(s->records[0]->colorArgb->green, 1);
}

TEST_F(PexParticleSystemTest, DrawsAtTheEmitter) {
  auto s = pex(plainDocument());
  s->setEmitterX(32);
  s->setEmitterY(32);
  root().addChild(s.get());
  s->start();
  // The particles stand still and overlap in one 16-point square from 24 to 40, so row 45 stays
  // black.
  s->advanceTime(0.1);
  auto p = drawStage();
  expectNear(pixel(p, 32, 32), {255, 0, 0});
  expectNear(pixel(p, 32, 45), {0, 0, 0});
}

}  // namespace
