#pragma once

#include "bones/Armature.h"
#include "engine/display/Sprite.h"
#include "platform/geom/Point.h"
#include "runtime/core/DynamicObject.h"
#include "runtime/core/Function.h"
#include "tools/math/geom/Vector2D.h"

namespace clinic::patient {

// One bacterium in the open throat: an animated skeleton of a random kind that hops about for
// ever and bursts after twenty hits of the spray.
class Bacila : public engine::display::Sprite {
  RUNTIME_CLASS
 public:
  static constexpr double kLife = 20;

  Bacila();

  // Starts the endless hopping.
  void start();
  // The next hop target: inside radius 150 with |y| < 120, after at most 21 tries.
  runtime::Ref<tools::math::geom::Vector2D> getNewPos(int count = 0, double scale = 1);
  // One hit; the last one bursts it.
  void shoot();
  // Also takes its skeleton off the world clock and ends its hop.
  void dispose() override;

  runtime::Ref<tools::math::geom::Vector2D> add;
  runtime::Ref<runtime::DynamicObject> name;
  runtime::Ref<platform::geom::Point> pp;
  runtime::Ref<runtime::Function> onDead;
  double life = kLife;

 private:
  runtime::Ref<bones::Armature> armature_;
};

}  // namespace clinic::patient
