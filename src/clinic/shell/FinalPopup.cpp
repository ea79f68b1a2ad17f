/*
 * Creates four pairs of hands off to the sides from a table and tweens each one inward; dispose
 * kills those tweens before the sprite goes.
 */
#include "clinic/shell/FinalPopup.h"

#include "clinic/shell/setParams.h"
#include "tween/BasicTween.h"

namespace clinic::shell {

using runtime::Ref;
using runtime::vars;
using tween::BasicTween;

RUNTIME_DEFINE_CLASS(FinalPopup, "clinic.shell::FinalPopup", c.base<engine::display::Sprite>())

namespace {

struct Pair {
  const char* txName;
  double sp1, sp2;
  bool mirrored;
  double x, y, rotation;
  double toX, delay;
};
constexpr Pair kPairs[] = {
    {"hand1", 0.2, 0.3, false, -400, 39, -0.21, -186, 0.1},
    {"hand2", 0.15, 0.2, false, -400, 216, -0.21, -163, 0},
    {"hand3", 0.1, 0.12, true, 400, 47, 0.29, 194, 0.1},
    {"hand4", 0.18, 0.22, true, 400, 223, 0.39, 180, 0},
};

}  // namespace

FinalPopup::FinalPopup() {
  Ref<Hands>* fields[] = {&hand1, &hand2, &hand3, &hand4};
  for (size_t i = 0; i < 4; ++i) {
    const Pair& p = kPairs[i];
    auto pair = runtime::make<Hands>(p.txName, p.sp1, p.sp2);
    setParams(*pair, *vars({{"x", p.x},
                            {"y", p.y},
                            {"rotation", p.rotation},
                            {"scaleX", p.mirrored ? -1 : 1},
                            {"scaleY", 1}}));
    addChild(pair.get());
    BasicTween::to(pair, 0.3, vars({{"x", p.toX}, {"delay", p.delay}}));
    *fields[i] = pair;
  }
}

void FinalPopup::dispose() {
  for (const Ref<Hands>& pair : {hand1, hand2, hand3, hand4}) BasicTween::killTweensOf(pair);
  Sprite::dispose();
}

}  // namespace clinic::shell
