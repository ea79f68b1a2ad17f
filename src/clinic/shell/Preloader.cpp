/*
 * Builds a white backdrop with a skeletal animation and ties a sound to the animation's loops. The
 * constructor only assembles the pieces; start puts the armature on the shared world clock, which
 * advances it, and stop takes it off again while the sound fades. Both dereference the armature,
 * so they belong before dispose, which releases it.
 */
#include "clinic/shell/Preloader.h"

#include "bones/animation/WorldClock.h"
#include "bones/events/AnimationEvent.h"
#include "clinic/shell/Game.h"
#include "engine/display/Quad.h"
#include "runtime/core/WeakMethod.h"
#include "tools/utils/SoundManager.h"

namespace clinic::shell {

using bones::animation::WorldClock;
using tools::utils::SoundManager;

RUNTIME_DEFINE_CLASS(Preloader, "clinic.shell::Preloader", c.base<engine::display::Sprite>())

Preloader::Preloader() {
  auto background = runtime::make<engine::display::Quad>(768, 1053, 0xFFFFFF, true);
  addChild(background.get());
  armature3 = Game::factory()->buildArmature("Preloader_small");
  if (!armature3)
    runtime::raise("Armature \"Preloader_small\" is missing from the skeleton package");
  auto* display = dynamic_cast<engine::display::DisplayObject*>(armature3->display().get());
  display->setX(384);
  display->setY(800);
  display->setScaleX(0.7);
  display->setScaleY(0.7);
  addChild(display);
  // The screen owns its animation: a strong binding would hold the screen in a cycle that only
  // dispose breaks, and a screen let go without it would never be freed.
  armature3->addEventListener(bones::events::AnimationEvent::LOOP_COMPLETE,
                              runtime::weakMethod(this, &Preloader::onLoopComplete));
}

void Preloader::start() {
  WorldClock::clock()->add(armature3);
  armature3->animation()->gotoAndPlay("loop");
  SoundManager::playSound(SOUND, 0.3);
  // Fades in from silence to 0.3 over one second; stop mirrors it from 0.3 to 0 in half a second.
  SoundManager::fadeVolume(SOUND, 0, 0.3, 1);
}

void Preloader::stop() {
  WorldClock::clock()->remove(armature3);
  armature3->animation()->stop();
  SoundManager::fadeVolume(SOUND, 0.3, 0, 0.5);
}

void Preloader::onLoopComplete(platform::events::Event*) {
  SoundManager::playSound(SOUND, 0.3);
}

void Preloader::dispose() {
  if (armature3) {
    // The armature leaves the clock before it is disposed, so the clock does not advance a dead
    // one. Clearing the field makes a second call skip this block.
    WorldClock::clock()->remove(armature3);
    armature3->removeAllEventListeners();
    armature3->dispose();
    armature3 = nullptr;
  }
  Sprite::dispose();
}

}  // namespace clinic::shell
