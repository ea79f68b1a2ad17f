/*
 * Loads the texture atlases a scene needs and drops those of the scene before it. `setup` must run
 * first, since everything else uses the asset manager and folder it stores in the static state.
 * `load` stores the callbacks and queues what is not yet loaded; `finish` then starts the queue,
 * or completes at once if it is empty. When the queue ends, `onProgress` checks the queued atlas
 * folders and either reports a damaged file or calls `onComplete`.
 */
#include "clinic/shell/AssetsOrganizer.h"

#include <utility>

#include "clinic/shell/StartFailure.h"
#include "engine/textures/TextureAtlas.h"
#include "engine/utils/FormatString.h"

namespace clinic::shell {

using runtime::Ref;

namespace {

constexpr const char* kMenuAtlas = "children_backs";
constexpr const char* kCommonAtlas = "tools";
// Every character folder names its atlas so, whatever the character.
constexpr const char* kCharacterAtlas = "children_parts1";

// The folder is a pattern whose {0} becomes the scale factor: with factor 2 the girl's folder is
// assets/textures/2x/child1.
struct Character {
  const char* name;
  const char* folder;
  const char* atlas;
};
constexpr Character kCharacters[] = {
    {"girl", "assets/textures/{0}x/child1", "children_parts1"},
    {"boy", "assets/textures/{0}x/child2", "children_parts2"},
    {"afro", "assets/textures/{0}x/child3", "children_parts3"},
};

}  // namespace

AssetsOrganizer::State& AssetsOrganizer::state() {
  static State s;
  return s;
}

void AssetsOrganizer::setup(const Ref<engine::assets::AssetManager>& assets, double scaleFactor) {
  State& s = state();
  s.assets = assets;
  s.scaleFactor = scaleFactor;
  s.appDir = platform::fs::File::applicationDirectory();
  init();
}

void AssetsOrganizer::init() {}

// Only records the choice. An atlas already loaded stays in use until `loadMenu` removes it and
// the next `loadChild` reads the new folder. A name that is not in the table keeps the previous
// folder.
void AssetsOrganizer::setCharacter(const std::string& name) {
  State& s = state();
  if (name == s.character) return;
  s.character = name;
  for (const Character& c : kCharacters) {
    if (name != c.name) continue;
    s.charDir = c.folder;
    s.charAtlas = c.atlas;
  }
}

bool AssetsOrganizer::loaded(const std::string& atlas) {
  return state().assets->getTextureAtlas(atlas) != nullptr;
}

// The second argument also disposes the atlas, so no picture still on show may use its textures.
void AssetsOrganizer::removeAtlas(const std::string& atlas) {
  if (loaded(atlas)) state().assets->removeTextureAtlas(atlas, true);
}

Ref<platform::fs::File> AssetsOrganizer::folder(const std::string& pattern) {
  return state().appDir->resolvePath(
      engine::utils::formatString(pattern, runtime::Value(state().scaleFactor)));
}

// The callbacks replace those of an earlier load. A scene name other than these two loads nothing
// and calls neither of them.
void AssetsOrganizer::load(const std::string& sceneName, const Ref<runtime::Function>& onComplete,
                           const Ref<runtime::Function>& onBack) {
  state().onComplete = onComplete;
  state().onBack = onBack;
  if (sceneName == "menu") loadMenu();
  if (sceneName == "child") loadChild();
}

void AssetsOrganizer::loadMenu() {
  State& s = state();
  // The character atlas always goes, so the next visit loads the character chosen by then; the
  // common tools atlas stays for reuse.
  removeAtlas(kCharacterAtlas);
  bool queued = false;
  // Sounds and fonts are queued once and stay loaded, as the flag is not cleared here.
  if (!s.soundsLoaded) {
    s.assets->enqueue(runtime::Value(folder("assets/audio")),
                      runtime::Value(folder("assets/fonts/{0}x")));
    s.soundsLoaded = true;
    queued = true;
  }
  if (!loaded(kMenuAtlas)) {
    enqueueAtlases("assets/textures/{0}x/menu");
    queued = true;
  }
  finish(queued);
}

void AssetsOrganizer::loadChild() {
  const State& s = state();
  removeAtlas(kMenuAtlas);
  bool queued = false;
  if (!loaded(kCommonAtlas)) {
    enqueueAtlases("assets/textures/{0}x/common");
    queued = true;
  }
  if (!loaded(kCharacterAtlas)) {
    enqueueAtlases(s.charDir);
    queued = true;
  }
  finish(queued);
}

// With nothing queued, `onComplete` runs inside the call to `load`, so a caller must be ready for
// it before `load` returns.
void AssetsOrganizer::finish(bool queued) {
  State& s = state();
  if (queued) {
    s.assets->loadQueue(runtime::fn(&AssetsOrganizer::onProgress));
  } else if (s.onComplete) {
    (*s.onComplete)();
  }
}

void AssetsOrganizer::enqueueAtlases(const std::string& pattern) {
  Ref<platform::fs::File> dir = folder(pattern);
  state().assets->enqueue(runtime::Value(dir));
  // Remembered for `unusableAtlas`. The sound and font folders are queued without this, so that
  // check covers atlases only.
  state().atlasFolders.push_back(dir);
}

// Returns the first atlas that was queued but cannot be used, or nothing when all are there. It
// relies on each atlas being registered under the name of its xml file.
std::optional<AssetsOrganizer::Unusable> AssetsOrganizer::unusableAtlas() {
  State& s = state();
  // Taking the list leaves it empty, so each load checks only the folders it queued itself.
  const std::vector<Ref<platform::fs::File>> folders = std::exchange(s.atlasFolders, {});
  const std::string base = s.appDir->nativePath() + "/";
  auto named = [&](const platform::fs::File& file) {
    const std::string path = file.nativePath();
    // Paths are named relative to the application folder: with /app as that folder,
    // /app/assets/x.xml is given as assets/x.xml.
    return path.starts_with(base) ? path.substr(base.size()) : path;
  };
  for (const Ref<platform::fs::File>& dir : folders) {
    if (!dir->isDirectory()) return Unusable{named(*dir), "the folder is missing"};
    for (const Ref<platform::fs::File>& entry : dir->getDirectoryListing()) {
      if (entry->extension() != "xml") continue;
      // Cuts off the four characters of ".xml", so tools.xml gives the atlas name tools.
      const std::string atlas = entry->name().substr(0, entry->name().size() - 4);
      if (s.assets->getTextureAtlas(atlas)) continue;
      // The picture loaded on its own: its description is the damaged part.
      if (s.assets->getTexture(atlas))
        return Unusable{named(*entry), "the atlas description does not parse"};
      return Unusable{named(*dir) + "/" + atlas + ".png",
                      "the picture is missing or does not decode"};
    }
  }
  return std::nullopt;
}

void AssetsOrganizer::onProgress(double ratio) {
  // Progress below 1 is ignored; the checks make sense only once the whole queue has been loaded.
  if (ratio != 1) return;
  // A scene built on an atlas that is not there would fail on its first picture, far from the
  // cause: the file is named at once instead.
  if (std::optional<Unusable> damaged = unusableAtlas()) {
    // `onComplete` is not called on this path; `onBack` is handed to the report instead.
    StartFailure::reportDamaged(damaged->file, damaged->why, state().onBack);
    return;
  }
  if (state().onComplete) (*state().onComplete)();
}

}  // namespace clinic::shell
