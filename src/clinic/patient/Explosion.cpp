/*
 * Plays one tinted clip with a sound and then takes itself off the stage. The juggler advances the
 * clip, its COMPLETE event leads to removeThis, and that disposes the sprite. dispose takes the
 * clip off the juggler again, so a puff that is disposed early does not keep playing.
 */
#include "clinic/patient/Explosion.h"

#include <string>

#include "clinic/patient/Pictures.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/events/Event.h"
#include "tools/utils/SoundManager.h"

namespace clinic::patient {

RUNTIME_DEFINE_CLASS(Explosion, "clinic.patient::Explosion", c.base<engine::display::Sprite>())

Explosion::Explosion(uint32_t colcor, int id) {
  setTouchable(false);
  mc = Pictures::clip("explo/explo", 30);
  addChild(mc.get());
  if (auto* juggler = engine::core::Engine::juggler()) juggler->add(mc);
  mc->play();
  mc->addEventListener(engine::events::Event::COMPLETE,
                       runtime::method(this, &Explosion::removeThis));
  mc->setPivotX(mc->width() / 2);
  mc->setPivotY(mc->height() / 2);
  Pictures::scale(*mc, 1.35);
  mc->setColor(colcor);
  tools::utils::SoundManager::playSound("D_bakterijos_sprogsta_0" + std::to_string(id), 3);
}

void Explosion::removeThis(engine::events::Event*) {
  // The parent may hold the last reference, so self keeps the object alive until removeFromParent
  // has returned.
  runtime::Ref<Explosion> self(this);
  removeFromParent(true);
}

void Explosion::dispose() {
  if (mc) {
    if (auto* juggler = engine::core::Engine::juggler()) juggler->remove(mc.get());
    mc->removeEventListeners();
  }
  Sprite::dispose();
}

}  // namespace clinic::patient
