/*
 * Gives the inherited tint behaviour a second name to be registered under.
 */
#include "tween/plugins/RemoveTintPlugin.h"

namespace tween::plugins {

RemoveTintPlugin::RemoveTintPlugin() {
  _propName = "removeTint";
}

}  // namespace tween::plugins
