/*
 * Keeps one entry per sound name, whose `playing` flag decides whether a start or stop has any
 * effect.
 */
#include "clinic/patient/BodySounds.h"

#include "clinic/shell/Game.h"
#include "tools/utils/SoundManager.h"

namespace clinic::patient {

RUNTIME_DEFINE_CLASS(BodySounds, "clinic.patient::BodySounds", c.base<runtime::Object>())

void BodySounds::startSound(const std::string& sound_name, double) {
  Entry& entry = allSounds[sound_name];
  // A second start would otherwise replace the channel and leave the first loop running with
  // nothing to stop it.
  if (entry.playing) return;
  entry.name = sound_name;
  entry.playing = true;
  entry.chanel =
      shell::Game::assets()->playSound(sound_name, 0, tools::utils::SoundManager::kEndlessLoops);
}

void BodySounds::stopSound(const std::string& sound_name, double) {
  auto found = allSounds.find(sound_name);
  if (found == allSounds.end() || !found->second.playing) return;
  found->second.playing = false;
  if (found->second.chanel) found->second.chanel->stop();
}

// Only clears the flag, leaving the channel alone, so the name can be started again.
void BodySounds::soundEnded(const std::string& sound_name) {
  auto found = allSounds.find(sound_name);
  if (found != allSounds.end()) found->second.playing = false;
}

}  // namespace clinic::patient
