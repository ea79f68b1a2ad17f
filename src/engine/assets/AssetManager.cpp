/*
 * Keeps textures, atlases, sounds, XML, plain objects and byte arrays in one dictionary per kind
 * and fills them from a queue of raw assets. Enqueueing flattens arrays, classes and directories
 * into named entries; loadQueue then starts a run in which resume schedules a step by timer and
 * processNext takes one entry, loads it and files the result by its type. Atlas and font documents
 * wait until the queue is empty, because they need textures that the same run may still have to
 * load. The run's callbacks carry their run and compare it with run_, which is how purging cuts
 * off work in flight. Textures made by a run also carry a function that loads their source again
 * after a lost context.
 */
#include "engine/assets/AssetManager.h"

#include <algorithm>
#include <cctype>
#include <regex>

#include "engine/assets/RawAssetLoader.h"
#include "engine/core/Engine.h"
#include "engine/text/BitmapFont.h"
#include "engine/text/TextField.h"
#include "engine/textures/AtfData.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureAtlas.h"
#include "platform/app/System.h"
#include "platform/app/Timeouts.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/fs/File.h"
#include "platform/media/Sound.h"
#include "runtime/core/Array.h"
#include "runtime/core/Error.h"
#include "runtime/core/Reflect.h"
#include "runtime/core/Trace.h"
#include "runtime/formats/JSON.h"
#include "runtime/formats/XMLList.h"

RUNTIME_DEFINE_CLASS(engine::assets::AssetManager, "engine.assets::AssetManager",
                     c.base<engine::events::EventDispatcher>()
                         .accessor("verbose", &engine::assets::AssetManager::verbose,
                                   &engine::assets::AssetManager::setVerbose)
                         .accessor("useMipMaps", &engine::assets::AssetManager::useMipMaps,
                                   &engine::assets::AssetManager::setUseMipMaps)
                         .accessor("scaleFactor", &engine::assets::AssetManager::scaleFactor,
                                   &engine::assets::AssetManager::setScaleFactor)
                         .accessor("checkPolicyFile",
                                   &engine::assets::AssetManager::checkPolicyFile,
                                   &engine::assets::AssetManager::setCheckPolicyFile)
                         .accessor("numQueuedAssets",
                                   &engine::assets::AssetManager::numQueuedAssets))

namespace engine::assets {

using platform::display::Bitmap;
using runtime::ByteArray;
using runtime::Dictionary;
using runtime::Ref;
using runtime::Value;
using runtime::XML;
using textures::Texture;
using textures::TextureAtlas;

// One queue run: what its steps share. A purged run is no longer `run_`, so whatever of it is
// still in flight finds out and stops.
struct AssetManager::QueueRun {
  // May be null; it is tested before each call.
  Ref<runtime::Function> onProgress;
  std::vector<Ref<XML>> xmls;  // atlas and font documents for the pass at the end
  // Queue length when the run started, and the divisor of its ratios. Entries enqueued later are
  // still loaded but do not change it.
  size_t numElements = 0;
  // Share of the run finished before the current step; progress adds the step's own part to it.
  double currentRatio = 0;
};

namespace {

// The exception may carry no error object, in which case its what() text is used.
std::string messageOf(const runtime::Exception& e) {
  return e.error() ? e.error()->message() : std::string(e.what());
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes above 0x7F would be where char is signed.
std::string lowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The sort is stable, so names that differ only in case keep the order they arrived in.
void sortIgnoringCase(AssetManager::Names& names) {
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return lowerCase(a) < lowerCase(b);
  });
}

// The shared list `getTextures` fills and empties on every call.
AssetManager::Names& scratchNames() {
  static AssetManager::Names names;
  return names;
}

bool isAtlasXml(const Ref<XML>& xml) {
  return xml->localName() == "TextureAtlas";
}

}  // namespace

// A scale factor of zero or less stands for the content scale factor of the current engine.
AssetManager::AssetManager(double scaleFactor, bool useMipmaps)
    : scaleFactor_(scaleFactor > 0 ? scaleFactor : core::Engine::contentScaleFactorOfCurrent()),
      useMipMaps_(useMipmaps) {
  createStores();
}

AssetManager::~AssetManager() = default;

// Also used by purge, where swapping in new dictionaries drops the manager's references to
// everything stored. It disposes nothing itself, so textures and atlases have to be disposed
// before it runs.
void AssetManager::createStores() {
  textures_ = runtime::make<Dictionary>();
  atlases_ = runtime::make<Dictionary>();
  sounds_ = runtime::make<Dictionary>();
  xmls_ = runtime::make<Dictionary>();
  objects_ = runtime::make<Dictionary>();
  byteArrays_ = runtime::make<Dictionary>();
}

// Disposed textures and atlases stay listed in their stores, and the queue is left alone; purge is
// the call that also empties both.
void AssetManager::dispose() {
  disposeTexturesAndAtlases();
}

void AssetManager::disposeTexturesAndAtlases() {
  for (const auto& [name, texture] : textures_->entries()) {
    if (auto* t = texture.as<Texture>()) t->dispose();
  }
  for (const auto& [name, atlas] : atlases_->entries()) {
    if (auto* a = atlas.as<TextureAtlas>()) a->dispose();
  }
}

// Lookups

Ref<Texture> AssetManager::getTexture(const std::string& name) const {
  // Textures are never stored undefined: an undefined read is a name not among them.
  if (const Value single = textures_->getProperty(name); !single.isUndefined())
    return single.asRef<Texture>();
  // Reached only when no texture is stored under the name itself, so a stored texture wins over an
  // atlas region of the same name. The callback returns true on a hit and hands the region out
  // through the captured reference; without a hit the result stays null.
  Ref<Texture> texture;
  atlases_->anyValue([&](const Value& atlas) {
    texture = atlas.as<TextureAtlas>()->getTexture(name);
    return bool(texture);
  });
  return texture;
}

AssetManager::Textures& AssetManager::getTextures(const std::string& prefix,
                                                  Textures& result) const {
  // The shared list is used only between here and the clear below. Textures are appended in name
  // order, after whatever the caller already had in result.
  Names& names = getTextureNames(prefix, scratchNames());
  for (const std::string& name : names) result.push_back(getTexture(name));
  // The listing methods append to what they are given, so names left here would turn up in the
  // next call's result.
  names.clear();
  return result;
}

AssetManager::Textures AssetManager::getTextures(const std::string& prefix) const {
  Textures result;
  return getTextures(prefix, result);
}

Ref<TextureAtlas> AssetManager::getTextureAtlas(std::string_view name) const {
  return atlases_->getProperty(name).asRef<TextureAtlas>();
}

Ref<platform::media::Sound> AssetManager::getSound(std::string_view name) const {
  return sounds_->getProperty(name).asRef<platform::media::Sound>();
}

// An unknown sound name yields a null channel instead of an error.
Ref<platform::media::SoundChannel> AssetManager::playSound(
    std::string_view name, double startTime, int loops,
    const Ref<platform::media::SoundTransform>& transform) const {
  Ref<platform::media::Sound> sound = getSound(name);
  return sound ? sound->play(startTime, loops, transform) : nullptr;
}

Ref<XML> AssetManager::getXml(std::string_view name) const {
  return xmls_->getProperty(name).asRef<XML>();
}

// The store may hold any kind of value, so presence is asked for first and a missing name gives
// null, not undefined.
Value AssetManager::getObject(std::string_view name) const {
  return objects_->hasProperty(name) ? objects_->getProperty(name) : Value(nullptr);
}

Ref<ByteArray> AssetManager::getByteArray(std::string_view name) const {
  return byteArrays_->getProperty(name).asRef<ByteArray>();
}

// Listings

AssetManager::Names& AssetManager::getDictionaryKeys(const Dictionary& store,
                                                     const std::string& prefix, Names& result) {
  // An empty prefix matches each key, which is how a whole store is listed.
  for (const Value& key : store.keys()) {
    std::string name = key.toString();
    if (name.starts_with(prefix)) result.push_back(std::move(name));
  }
  // Sorts the whole list, including entries the caller passed in, not just the names added here.
  sortIgnoringCase(result);
  return result;
}

AssetManager::Names& AssetManager::getTextureNames(const std::string& prefix, Names& result) const {
  getDictionaryKeys(*textures_, prefix, result);
  for (const auto& [name, atlas] : atlases_->entries()) {
    atlas.as<TextureAtlas>()->getNames(prefix, result);
  }
  // The texture names are already in order, but the atlases have since added theirs, so the list
  // is sorted again as a whole: texture "b" and region "A" come out as "A", "b".
  sortIgnoringCase(result);
  return result;
}

AssetManager::Names& AssetManager::getSoundNames(const std::string& prefix, Names& result) const {
  return getDictionaryKeys(*sounds_, prefix, result);
}

AssetManager::Names& AssetManager::getXmlNames(const std::string& prefix, Names& result) const {
  return getDictionaryKeys(*xmls_, prefix, result);
}

AssetManager::Names& AssetManager::getObjectNames(const std::string& prefix, Names& result) const {
  return getDictionaryKeys(*objects_, prefix, result);
}

AssetManager::Names& AssetManager::getByteArrayNames(const std::string& prefix,
                                                     Names& result) const {
  return getDictionaryKeys(*byteArrays_, prefix, result);
}

AssetManager::Names AssetManager::getTextureNames(const std::string& prefix) const {
  Names result;
  return getTextureNames(prefix, result);
}

AssetManager::Names AssetManager::getSoundNames(const std::string& prefix) const {
  Names result;
  return getSoundNames(prefix, result);
}

AssetManager::Names AssetManager::getXmlNames(const std::string& prefix) const {
  Names result;
  return getXmlNames(prefix, result);
}

AssetManager::Names AssetManager::getObjectNames(const std::string& prefix) const {
  Names result;
  return getObjectNames(prefix, result);
}

AssetManager::Names AssetManager::getByteArrayNames(const std::string& prefix) const {
  Names result;
  return getByteArrayNames(prefix, result);
}

// Adding and removing

void AssetManager::add(Dictionary& store, const char* what, const char* warningWhat,
                       const std::string& name, const Value& asset) {
  log(std::string("Adding ") + what + " '" + name + "'");
  const Value key(name);
  // A duplicate name is not an error. The new asset takes the place of the old one, which is
  // dropped from the store but not disposed, so other holders can go on using it.
  if (store.has(key)) {
    log(std::string("Warning: name was already in use; the previous ") + warningWhat +
        " will be replaced.");
  }
  store.set(key, asset);
}

void AssetManager::addTexture(const std::string& name, const Ref<Texture>& texture) {
  add(*textures_, "texture", "texture", name, texture);
}

void AssetManager::addTextureAtlas(const std::string& name, const Ref<TextureAtlas>& atlas) {
  add(*atlases_, "texture atlas", "atlas", name, atlas);
}

void AssetManager::addSound(const std::string& name, const Ref<platform::media::Sound>& sound) {
  add(*sounds_, "sound", "sound", name, sound);
}

void AssetManager::addXml(const std::string& name, const Ref<XML>& xml) {
  add(*xmls_, "XML", "XML", name, xml);
}

void AssetManager::addObject(const std::string& name, const Value& object) {
  add(*objects_, "object", "object", name, object);
}

void AssetManager::addByteArray(const std::string& name, const Ref<ByteArray>& byteArray) {
  add(*byteArrays_, "byte array", "byte array", name, byteArray);
}

// Hands the removed value back so that the caller can decide on disposal. A name that is not
// stored gives null, which makes the callers' dispose step do nothing.
Value AssetManager::remove(Dictionary& store, const char* what, const std::string& name) {
  log(std::string("Removing ") + what + " '" + name + "'");
  const Value key(name);
  Value removed = store.has(key) ? store.get(key) : Value(nullptr);
  store.remove(key);
  return removed;
}

// Passing false for dispose only takes the texture out of the store. The atlas and font steps rely
// on this, as their new objects go on using the texture.
void AssetManager::removeTexture(const std::string& name, bool dispose) {
  Value texture = remove(*textures_, "texture", name);
  if (dispose && texture.as<Texture>()) texture.as<Texture>()->dispose();
}

void AssetManager::removeTextureAtlas(const std::string& name, bool dispose) {
  Value atlas = remove(*atlases_, "texture atlas", name);
  if (dispose && atlas.as<TextureAtlas>()) atlas.as<TextureAtlas>()->dispose();
}

void AssetManager::removeSound(const std::string& name) {
  remove(*sounds_, "sound", name);
}

void AssetManager::removeXml(const std::string& name, bool dispose) {
  Value xml = remove(*xmls_, "xml", name);
  if (dispose && xml.as<XML>()) platform::app::System::disposeXML(*xml.as<XML>());
}

void AssetManager::removeObject(const std::string& name) {
  remove(*objects_, "object", name);
}

void AssetManager::removeByteArray(const std::string& name, bool dispose) {
  Value bytes = remove(*byteArrays_, "byte array", name);
  if (dispose && bytes.as<ByteArray>()) bytes.as<ByteArray>()->clear();
}

// Clearing run_ is what stops a load in flight, since its callbacks compare their run with it. The
// timer is cancelled as well, so a step already scheduled does not fire.
void AssetManager::purgeQueue() {
  run_.reset();
  queue_.clear();
  platform::app::clearTimeout(timeoutId_);
}

void AssetManager::purge() {
  log("Purging all assets, emptying queue");
  // The queue goes first, so that an asset still loading is dropped on arrival and cannot land in
  // the new stores. Textures are disposed before createStores, because afterwards the manager can
  // no longer reach them.
  purgeQueue();
  disposeTexturesAndAtlases();
  createStores();
}

// Names and log

std::string AssetManager::getName(const Value& rawAsset) const {
  // Strings and files can be named; any other type raises ArgumentError.
  std::string text;
  if (rawAsset.isString()) {
    text = rawAsset.asString();
  } else if (auto* file = rawAsset.as<platform::fs::File>()) {
    text = file->name();
  } else {
    runtime::raise<runtime::ArgumentError>("Cannot extract names for objects of type '" +
                                           runtime::getQualifiedClassName(rawAsset) + "'");
  }
  // Only the escaped space is decoded; other percent escapes stay in the name. The search resumes
  // one character further on, just after the space put in.
  for (size_t at = text.find("%20"); at != std::string::npos; at = text.find("%20", at + 1)) {
    text.replace(at, 3, " ");
  }
  // Group 1 greedily takes the path up to the last slash or backslash, and group 2 takes the rest
  // up to the last dot followed by one to four word characters. "assets/ui/hero.v2.png" splits
  // into "assets/ui/", "hero.v2" and ".png", giving the name "hero.v2".
  static const std::regex pattern(R"((.*[\\/])?(.+)(\.[\w]{1,4}))");
  std::smatch match;
  // The extension is required: a plain "hero" does not match and raises.
  if (!std::regex_search(text, match, pattern)) {
    runtime::raise<runtime::ArgumentError>("Could not extract name from String '" +
                                           rawAsset.toString() + "'");
  }
  return match[2].str();
}

void AssetManager::log(const std::string& message) const {
  if (verbose_) runtime::traceLine("[AssetManager] " + message);
}

// Enqueueing

void AssetManager::enqueue(std::span<const Value> rawAssets) {
  for (const Value& rawAsset : rawAssets) enqueueOne(rawAsset);
}

void AssetManager::enqueueOne(const Value& rawAsset) {
  if (auto* array = rawAsset.as<runtime::Array>()) {
    // The items sit in a local vector because a span owns nothing and they must outlive the
    // recursive call. Nested arrays are flattened the same way.
    const std::vector<Value> items = array->items();
    enqueue(std::span<const Value>(items));
  } else if (auto* cls = rawAsset.as<runtime::ClassInfo>()) {
    enqueueClass(*cls);
  } else if (auto* file = rawAsset.as<platform::fs::File>()) {
    if (!file->exists()) {
      log("File or directory not found: '" + file->url() + "'");
    } else if (file->isHidden()) {
      // skipped with everything in it
    } else if (file->isDirectory()) {
      // Each entry goes through the same checks, so subdirectories are walked to any depth and
      // hidden ones are left out with their content.
      for (const Ref<platform::fs::File>& entry : file->getDirectoryListing()) enqueueOne(entry);
    } else {
      // The file is queued as its URL string, so its name is taken from the URL, and the loader
      // later receives a string too.
      enqueueWithName(Value(file->url()));
    }
  } else if (rawAsset.isString()) {
    enqueueWithName(rawAsset);
  } else {
    log("Ignoring unsupported asset type: " + runtime::getQualifiedClassName(rawAsset));
  }
}

// Queues static members of type "Class", all constants before all variables, each under its member
// name. No name is extracted from the value, so getName cannot fail here. The getter gets a null
// instance because the members are static.
void AssetManager::enqueueClass(const runtime::ClassInfo& cls) {
  log("Looking for static embedded assets in '" + cls.name() + "'");
  for (runtime::PropertyKind kind :
       {runtime::PropertyKind::Constant, runtime::PropertyKind::Variable}) {
    for (const runtime::PropertyInfo& member : cls.staticProperties()) {
      if (member.kind == kind && member.type == "Class" && member.get) {
        enqueueWithName(member.get(nullptr), member.name);
      }
    }
  }
}

// A given name is used as it is; otherwise getName may raise, and it does so before anything is
// queued. Names are not checked for duplicates here; add deals with those when the asset is
// stored.
std::string AssetManager::enqueueWithName(const Value& asset, std::optional<std::string> name) {
  std::string used = name ? std::move(*name) : getName(asset);
  log("Enqueuing '" + used + "'");
  queue_.push_back({used, asset});
  return used;
}

// The queue run

void AssetManager::loadQueue(const Ref<runtime::Function>& onProgress) {
  // Checked up front because the steps create textures, which need a rendering context.
  if (!core::Engine::context()) {
    runtime::raise("The Engine instance needs to be ready before textures can be loaded.");
  }
  // run_ is set from here until the run finishes or is purged, so a second run cannot start in
  // between.
  if (run_) runtime::raise("The queue is already being processed");
  RunRef run = std::make_shared<QueueRun>();
  run->onProgress = onProgress;
  run->numElements = queue_.size();
  // Must be set before resume, which returns at once for a run that is not the current one. With
  // an empty queue, resume finishes the run directly and reports 1.0 before loadQueue returns.
  run_ = run;
  resume(run);
}

// Called at the start and after each step: it either schedules the next step or closes the run,
// then reports the ratio.
void AssetManager::resume(const RunRef& run) {
  if (run != run_) return;
  if (!queue_.empty()) {
    // With 4 entries at the start and 3 left, this is 1 - 3/4 = 0.25; the first call of a run
    // gives 0. The division is only reached with entries queued.
    run->currentRatio = 1.0 - static_cast<double>(queue_.size()) / run->numElements;
    // The strong reference keeps the manager alive until the timer has fired.
    Ref<AssetManager> self(this);
    timeoutId_ = platform::app::setTimeout(runtime::fn([self, run] { self->processNext(run); }), 1);
  } else {
    run->currentRatio = 1.0;
    // Runs while the run is still current. run_ is cleared before the final report, so the
    // progress callback can already start another run when it receives 1.0.
    processXmls(run);
    run_.reset();
  }
  // Comes last, after the next step has been scheduled, so a callback that purges the queue also
  // cancels that step.
  if (run->onProgress) (*run->onProgress)(run->currentRatio);
}

void AssetManager::processNext(const RunRef& run) {
  if (run != run_) return;
  platform::app::clearTimeout(timeoutId_);
  if (queue_.empty()) {
    resume(run);  // a subclass emptied the queue through `queue()`
    return;
  }
  // Entries are taken from the back, so the last one enqueued loads first. If "a" is queued twice
  // for the same kind of asset, the first one enqueued loads later and replaces the other. Popping
  // before the load keeps queue_.size() equal to the entries still to come.
  QueueEntry entry = std::move(queue_.back());
  queue_.pop_back();
  processRawAsset(entry.name, entry.asset, run);
}

// Maps a step's own ratio into its slice of the run. With 4 entries, currentRatio 0.25 and ratio
// 0.5, it reports 0.25 + 0.25 * 0.5 * 0.99 = 0.37375; a ratio of 1 or more gives 0.4975, just
// under the 0.5 that follows.
void AssetManager::progress(const RunRef& run, double ratio) {
  if (run != run_ || !run->onProgress) return;
  // 0.99 keeps an in-step report below the one that completing the step makes.
  (*run->onProgress)(run->currentRatio + (1.0 / run->numElements) * std::min(1.0, ratio) * 0.99);
}

void AssetManager::loadRawAsset(const Value& rawAsset, std::function<void(double)> onProgress,
                                std::function<void(const Value&)> onComplete) const {
  // Held by the log callback, so the manager outlives a load that is still going on.
  Ref<const AssetManager> self(this);
  RawAssetLoader::load(
      rawAsset, checkPolicyFile_, [self](const std::string& message) { self->log(message); },
      std::move(onProgress), std::move(onComplete));
}

void AssetManager::processRawAsset(const std::string& name, const Value& rawAsset,
                                   const RunRef& run) {
  Ref<AssetManager> self(this);
  loadRawAsset(
      rawAsset, [self, run](double ratio) { self->progress(run, ratio); },
      [self, name, rawAsset, run](const Value& asset) {
        std::function<void()> onComplete = [self, run] { self->resume(run); };
        // True means that process has passed onComplete on and the upload will call it. Calling it
        // here as well would advance the run twice for one entry. It stays false when process
        // throws, so a failed asset still leads to the next step.
        bool deferred = false;
        try {
          deferred = self->process(name, rawAsset, asset, run, onComplete);
        } catch (const runtime::Exception& e) {
          // A step that fails still ends, so the run goes on.
          self->log("Ignoring asset '" + name + "': " + messageOf(e));
        }
        if (!deferred) onComplete();
      });
}

// Files the asset by its runtime type. Returns true when onComplete will be called later by a
// texture upload, and false when the step is over on return.
bool AssetManager::process(const std::string& name, const Value& rawAsset, const Value& asset,
                           const RunRef& run, const std::function<void()>& onComplete) {
  if (run != run_) return false;  // purged while loading: the asset is dropped
  if (auto sound = asset.asRef<platform::media::Sound>()) {
    addSound(name, sound);
  } else if (asset.as<Bitmap>()) {
    return addBitmapTexture(name, rawAsset, *asset.as<Bitmap>(), onComplete);
  } else if (auto bytes = asset.asRef<ByteArray>()) {
    // Tested before the text checks, because compressed texture data arrives as a byte array like
    // JSON, XML and raw bytes do.
    if (textures::AtfData::isAtfData(*bytes))
      return addAtfTexture(name, rawAsset, bytes, onComplete);
    processBytes(name, bytes, run);
  } else if (auto xml = asset.asRef<XML>()) {
    // A null or undefined asset matches no branch: the step ends with nothing stored and nothing
    // logged here.
    processXml(name, xml, run);
  } else if (!asset.isNullish()) {
    log("Ignoring unsupported asset type: " + runtime::getQualifiedClassName(asset));
  }
  return false;
}

bool AssetManager::addBitmapTexture(const std::string& name, const Value& rawAsset, Bitmap& bitmap,
                                    const std::function<void()>& onComplete) {
  Ref<platform::display::BitmapData> data = bitmap.bitmapData();
  // The size is given in points, not pixels: a 1024 x 512 bitmap at scale factor 2 makes a 512 x
  // 256 texture.
  Ref<Texture> texture = Texture::empty(data->width() / scaleFactor_, data->height() / scaleFactor_,
                                        true, useMipMaps_, false, scaleFactor_, "bgra");
  textures::ConcreteTexture* root = texture->root();
  // The pixels are disposed once uploaded, so a lost context can only be repaired by loading the
  // raw asset again.
  root->setOnRestore(restoreFunction(rawAsset, root, false));
  addTexture(name, texture);
  // A large atlas would cost the frame its storage and copy: it goes to the GPU from a thread.
  if (root->uploadBitmapDataAsync(data, runtime::fn([data, onComplete] {
                                    // The pixel data has to last until the upload is done, so it
                                    // is released here and not after the call. Only then does the
                                    // run go on.
                                    data->dispose();
                                    onComplete();
                                  }))) {
    return true;
  }
  // The asynchronous upload was declined, so the pixels are copied now; returning false lets the
  // caller finish the step.
  root->uploadBitmapData(*data);
  data->dispose();
  return false;
}

// Returns true because onComplete goes to the texture as its ready callback, so the next entry
// waits for that.
bool AssetManager::addAtfTexture(const std::string& name, const Value& rawAsset,
                                 const Ref<ByteArray>& bytes,
                                 const std::function<void()>& onComplete) {
  Ref<Texture> texture = Texture::fromAtfData(bytes, scaleFactor_, useMipMaps_,
                                              runtime::fn([onComplete] { onComplete(); }));
  // The bytes are emptied on the next line, so restoring has to start from the raw asset; true
  // selects the compressed upload.
  texture->root()->setOnRestore(restoreFunction(rawAsset, texture->root(), true));
  bytes->clear();
  addTexture(name, texture);
  return true;
}

// Tells the format by the first significant character, not by the file name. Text that fails to
// parse raises, which processRawAsset logs, and the bytes are then not stored.
void AssetManager::processBytes(const std::string& name, const Ref<ByteArray>& bytes,
                                const RunRef& run) {
  if (byteArrayStartsWith(*bytes, '{') || byteArrayStartsWith(*bytes, '[')) {
    Value object = runtime::JSON::parse(bytes->toString());
    addObject(name, object);
    bytes->clear();
  } else if (byteArrayStartsWith(*bytes, '<')) {
    Ref<XML> xml = XML::parse(bytes->bytes());
    processXml(name, xml, run);
    bytes->clear();
  } else {
    // The store now holds this same array, so unlike in the two branches above it must not be
    // cleared.
    addByteArray(name, bytes);
  }
}

void AssetManager::processXml(const std::string& name, const Ref<XML>& xml, const RunRef& run) {
  const std::string root = xml->localName();
  if (root == "TextureAtlas" || root == "font") {
    // Held by the run and not added to the XML store, so getXml does not find these documents, and
    // purging the run discards them.
    run->xmls.push_back(xml);
  } else {
    addXml(name, xml);
  }
}

// Skips a byte order mark, then compares the first byte that is not zero, a line break or a space.
// For '{', the bytes EF BB BF 20 7B start at index 3, skip 20 and match 7B.
bool AssetManager::byteArrayStartsWith(const ByteArray& bytes, char wanted) {
  const std::span<const uint8_t> b = bytes.bytes();
  const size_t n = b.size();
  size_t start = 0;
  if (n >= 4 && ((b[0] == 0x00 && b[1] == 0x00 && b[2] == 0xFE && b[3] == 0xFF) ||
                 (b[0] == 0xFF && b[1] == 0xFE && b[2] == 0x00 && b[3] == 0x00))) {
    start = 4;
  } else if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
    start = 3;
  } else if (n >= 2 && ((b[0] == 0xFE && b[1] == 0xFF) || (b[0] == 0xFF && b[1] == 0xFE))) {
    start = 2;
  }
  // Zero bytes are skipped too, so UTF-16 text shows its first character.
  for (size_t i = start; i < n; ++i) {
    if (b[i] == 0x00 || b[i] == 0x0A || b[i] == 0x0D || b[i] == 0x20) continue;
    return b[i] == static_cast<uint8_t>(wanted);
  }
  // Empty or blank data matches nothing, so processBytes keeps it as a plain byte array.
  return false;
}

void AssetManager::processXmls(const RunRef& run) {
  // Atlases first, so that a font whose page is an atlas region finds it.
  std::stable_partition(run->xmls.begin(), run->xmls.end(), isAtlasXml);
  while (!run->xmls.empty()) {
    Ref<XML> xml = run->xmls.front();
    // Taken off the front one at a time, which keeps the order set above: an atlas is registered
    // before a later font looks up its texture.
    run->xmls.erase(run->xmls.begin());
    if (isAtlasXml(xml))
      addAtlasFromXml(xml);
    else
      addFontFromXml(xml);
  }
}

void AssetManager::addAtlasFromXml(const Ref<XML>& xml) {
  // The image path is reduced by the same rule as queued files, so imagePath "ui.png" finds the
  // texture loaded as "ui".
  const std::string name = getName(Value(xml->attribute("imagePath")));
  if (Ref<Texture> texture = getTexture(name)) {
    addTextureAtlas(name, runtime::make<TextureAtlas>(texture, xml));
    // The atlas replaces its texture under the same name. The texture is not disposed, because the
    // atlas regions are drawn from it.
    removeTexture(name, false);
  } else {
    log("Cannot create atlas: texture '" + name + "' is missing.");
  }
}

void AssetManager::addFontFromXml(const Ref<XML>& xml) {
  const std::string name = getName(Value(xml->child("pages")->child("page")->attribute("file")));
  if (Ref<Texture> texture = getTexture(name)) {
    log("Adding bitmap font '" + name + "'");
    // The font is registered with TextField and not kept in a store here, so purge does not
    // unregister it.
    text::TextField::registerBitmapFont(runtime::make<text::BitmapFont>(texture, xml), &name);
    // When the page is an atlas region, the texture store has no such name and this removes
    // nothing.
    removeTexture(name, false);
  } else {
    log("Cannot create bitmap font: texture '" + name + "' is missing.");
  }
}

// Restoring textures after a lost context

Ref<runtime::Function> AssetManager::restoreFunction(const Value& rawAsset,
                                                     textures::ConcreteTexture* root,
                                                     bool compressed) {
  // Weak both ways: the texture holds this function, and the manager holds the texture.
  runtime::WeakRef<AssetManager> weakSelf(this);
  runtime::WeakRef<textures::ConcreteTexture> weakTexture(root);
  return runtime::fn([weakSelf, weakTexture, rawAsset, compressed] {
    Ref<AssetManager> self = weakSelf.lock();
    if (!self) return;
    // Counted when the restore starts, before the load, and matched by the count in reupload.
    ++self->numLostTextures_;
    // During the load the manager is held strongly but the texture only weakly, so a texture
    // released meanwhile is not kept alive for its restore.
    self->loadRawAsset(rawAsset, nullptr, [self, weakTexture, compressed](const Value& asset) {
      self->reupload(weakTexture.lock(), asset, compressed);
    });
  });
}

void AssetManager::reupload(const Ref<textures::ConcreteTexture>& texture, const Value& asset,
                            bool compressed) {
  try {
    if (!texture) {
      // released meanwhile: nothing left to fill
    } else if (compressed) {
      texture->uploadAtfData(*asset.asRef<ByteArray>(), 0, true);
    } else {
      texture->uploadBitmapData(*asset.asRef<Bitmap>()->bitmapData());
    }
  } catch (const runtime::Exception& e) {
    log("Texture restoration failed: " + messageOf(e));
  }
  // The reloaded source was needed only for this upload, so it is released whether the upload
  // worked, failed or had no texture left.
  if (auto* bitmap = asset.as<Bitmap>()) bitmap->bitmapData()->dispose();
  if (auto* bytes = asset.as<ByteArray>()) bytes->clear();
  // Also counts failed uploads and released textures; otherwise the two totals would not meet and
  // the event would not be sent.
  ++numRestoredTextures_;
  // Both are running totals: after 3 restores they stand at 3 and 3, and a later loss of 2
  // textures ends at 5 and 5.
  if (numLostTextures_ == numRestoredTextures_) {
    dispatchEventWith(events::Event::TEXTURES_RESTORED);
  }
}

}  // namespace engine::assets
