#pragma once

#include "engine/animation/IAnimatable.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Sprite.h"

namespace tools::display {

// A sprite that, while started, adds one pooled particle of its class every `interval` seconds
// at its emitter point and moves all of its particles; a juggler advances it.
class ParticleSystem : public engine::display::Sprite, public engine::animation::IAnimatable {
  RUNTIME_CLASS
 public:
  static constexpr uint32_t kPoolSize = 100;

  // Registers the class's pool (100 objects, dynamic) unless it has one already.
  ParticleSystem(const runtime::ClassInfo& objectClass, double interval,
                 engine::display::DisplayObjectContainer* parentHolder = nullptr);

  double emitterX() const { return _emitterX; }
  void setEmitterX(double value) { _emitterX = value; }
  double emitterY() const { return _emitterY; }
  void setEmitterY(double value) { _emitterY = value; }
  // A new interval takes effect when the running timer runs out.
  double interval() const { return _interval; }
  void setInterval(double value) { _interval = value; }
  void start() { started = true; }
  void stop() { started = false; }
  // Updates the particles, then emits at most one.
  void advanceTime(double time) override;
  // The parameters handed to the particles emitted from now on.
  void setParams(const runtime::Value& params) { this->params = params; }

  bool started = false;
  const runtime::ClassInfo* objectClass;
  double timer;
  runtime::Value params;
  runtime::Ref<runtime::Object> tempParticle;
  // Stored only; held weakly since it normally contains the emitter.
  runtime::WeakRef<engine::display::DisplayObjectContainer> parentHolder;

 private:
  void updateParticles(double time);
  void emit();

  double _interval;
  double _emitterX = 0;
  double _emitterY = 0;
};

}  // namespace tools::display
