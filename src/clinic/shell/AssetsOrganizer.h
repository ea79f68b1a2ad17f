#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetManager.h"
#include "platform/fs/File.h"
#include "runtime/core/Function.h"

namespace clinic::shell {

// Which asset folders a scene needs in the shared asset manager: audio and fonts once, then at
// most one of the two large texture sets (menu, or the chosen character's patient set). A load
// that leaves one of its folders' atlases out (a missing, undecodable or unparsable file) shows
// the message naming the file instead of completing.
class AssetsOrganizer {
 public:
  static void setup(const runtime::Ref<engine::assets::AssetManager>& assets, double scaleFactor);
  static void init();
  // Records the character whose set the next patient scene loads.
  static void setCharacter(const std::string& name);
  // Completes the set of "menu" or "child", then calls `onComplete` (at once when nothing is
  // missing). Other names load nothing and never call back. With `onBack`, a tap on the message
  // naming a damaged file of the set calls it.
  static void load(const std::string& sceneName, const runtime::Ref<runtime::Function>& onComplete,
                   const runtime::Ref<runtime::Function>& onBack = nullptr);
  static void onProgress(double ratio);

  static const std::string& character() { return state().character; }
  // Forgets everything, as at program start (restarts and tests).
  static void reset() { state() = State{}; }

 private:
  struct State {
    runtime::Ref<engine::assets::AssetManager> assets;
    double scaleFactor = std::numeric_limits<double>::quiet_NaN();
    runtime::Ref<platform::fs::File> appDir;
    runtime::Ref<runtime::Function> onComplete;
    runtime::Ref<runtime::Function> onBack;
    bool soundsLoaded = false;
    std::string character = "girl";
    std::string charDir = "assets/textures/{0}x/child1";
    std::string charAtlas = "children_parts1";
    // The atlas folders of the load under way, checked when it ends.
    std::vector<runtime::Ref<platform::fs::File>> atlasFolders;
  };
  static State& state();
  static bool loaded(const std::string& atlas);
  static void removeAtlas(const std::string& atlas);
  static runtime::Ref<platform::fs::File> folder(const std::string& pattern);
  static void loadMenu();
  static void loadChild();
  // Queues an atlas folder, to be checked when the load ends.
  static void enqueueAtlases(const std::string& pattern);
  struct Unusable {
    std::string file;  // relative to the application folder
    std::string why;
  };
  // The first file of the loaded atlas folders whose atlas is not there: the picture, or its
  // description when the picture loaded alone.
  static std::optional<Unusable> unusableAtlas();
  // Starts the queue when something was queued, else reports completion at once.
  static void finish(bool queued);
};

}  // namespace clinic::shell
