#pragma once

#include <cmath>

#include "engine/display/Sprite.h"
#include "tools/pool/IPoolable.h"

namespace tools::display {

// A pooled sprite that flies off in a random direction, slows down and gives itself back to the
// object pool when its life ends. It draws nothing: derived particles build their pictures in
// `create` and may replace the motion in `update`.
class Particle : public engine::display::Sprite, public pool::IPoolable {
  RUNTIME_CLASS
 public:
  static constexpr double kStartSpeed = 150;
  static constexpr double kDeceleration = 120;
  static constexpr double kLifeTime = 1;

  Particle() = default;
  // Runs `create` once the derived constructor has finished.
  void initObject() override;

  virtual void create() {}
  virtual void update(double timePassed);
  void renew(const runtime::Value& params = runtime::null) override;
  void destroy() override { _destroyed = true; }
  virtual void setParams(const runtime::Value& params) { (void)params; }

  double angle() const { return _angle; }
  void setAngle(double value) { _angle = value; }
  double speed() const { return _speed; }
  void setSpeed(double value) { _speed = value; }
  double lifeTime() const { return _lifeTime; }
  void setLifeTime(double value) { _lifeTime = value; }
  bool destroyed() const override { return _destroyed; }
  void setDestroyed(bool value) { _destroyed = value; }
  double emitterX() const { return _emitterX; }
  void setEmitterX(double value) { _emitterX = value; }
  double emitterY() const { return _emitterY; }
  void setEmitterY(double value) { _emitterY = value; }

  runtime::Value params;

 protected:
  double _angle = NAN;
  double _speed = NAN;
  double _lifeTime = NAN;
  bool _destroyed = true;
  double _emitterX = 0;
  double _emitterY = 0;
};

}  // namespace tools::display
