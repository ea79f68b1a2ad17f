/*
 * Plays one tinted clip with a sound. The constructor puts the clip on the engine's juggler, which
 * advances it; its COMPLETE event calls removeThis, which takes the clip off the juggler and the
 * sprite out of its parent.
 */
#include "clinic/patient/props/Explosion.h"

#include <string>

#include "clinic/patient/Pictures.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "tools/utils/SoundManager.h"

namespace clinic::patient::props {

RUNTIME_DEFINE_CLASS(Explosion, "clinic.patient.props::Explosion",
                     c.base<engine::display::Sprite>())

Explosion::Explosion(uint32_t colcor, int id) {
  setTouchable(false);
  mc = Pictures::clip("explo/explo", 30);
  addChild(mc.get());
  if (auto* juggler = engine::core::Engine::juggler()) juggler->add(mc);
  mc->play();
  mc->setPivotX(mc->width() / 2);
  mc->setPivotY(mc->height() / 2);
  Pictures::scale(*mc, 1.35);
  mc->setColor(colcor);
  mc->addEventListener(engine::events::Event::COMPLETE,
                       runtime::method(this, &Explosion::removeThis));
  tools::utils::SoundManager::playSound("D_bakterijos_sprogsta_0" + std::to_string(id), 3);
}

void Explosion::removeThis(engine::events::Event*) {
  // Removal may drop the last reference to this object, so one is held until the method returns.
  runtime::Ref<Explosion> self(this);
  if (auto* juggler = engine::core::Engine::juggler()) juggler->remove(mc.get());
  if (auto* holder = parent()) holder->removeChild(this, true);
}

void Explosion::dispose() {
  if (mc) {
    // Disposal can come before the clip has finished, when it is still on the juggler.
    if (auto* juggler = engine::core::Engine::juggler()) juggler->remove(mc.get());
    mc->removeEventListeners();
  }
  Sprite::dispose();
}

}  // namespace clinic::patient::props
