/*
 * Keeps a single dispatcher, made at its first use and held in a function-local static.
 */
#include "bones/events/SoundEventManager.h"

#include "runtime/core/Error.h"

namespace bones::events {

SoundEventManager::SoundEventManager() {
  if (instance()) runtime::raise<runtime::IllegalOperationError>("Singleton already constructed!");
}

runtime::Ref<SoundEventManager>& SoundEventManager::instance() {
  static runtime::Ref<SoundEventManager> single;
  return single;
}

const runtime::Ref<SoundEventManager>& SoundEventManager::getInstance() {
  // The reference is still empty while the constructor runs, so its check passes.
  if (!instance()) instance() = runtime::make<SoundEventManager>();
  return instance();
}

}  // namespace bones::events
