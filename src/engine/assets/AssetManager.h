#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "runtime/core/Dictionary.h"
#include "runtime/formats/ByteArray.h"
#include "runtime/formats/XML.h"

namespace platform::display {
class Bitmap;
}
namespace platform::media {
class Sound;
class SoundChannel;
class SoundTransform;
}  // namespace platform::media

namespace engine::textures {
class ConcreteTexture;
class Texture;
class TextureAtlas;
}  // namespace engine::textures

namespace engine::assets {

// The registry of the program's textures, atlases, sounds, XML documents, parsed JSON objects
// and byte arrays, one store per kind, each by asset name; and the queue that fills the stores
// from classes of embedded data, resource files and folders and URLs, one asset per step of the
// loop. Atlas and bitmap-font XML become atlases and registered fonts at the end of a run.
// Textures made from loaded data reload their source after a lost context; "texturesRestored"
// follows once every restoration has finished. Log lines are written only in verbose mode.
class AssetManager : public events::EventDispatcher {
  RUNTIME_CLASS
 public:
  using Names = std::vector<std::string>;
  using Textures = std::vector<runtime::Ref<textures::Texture>>;

  // A scale factor of 0 or less (or NaN) takes the current engine's content scale factor.
  explicit AssetManager(double scaleFactor = 1, bool useMipmaps = false);
  ~AssetManager() override;

  // Releases the stored textures and atlases; the stores keep their (released) entries.
  void dispose();

  // A stored texture (also a stored null), else the first atlas region of that name.
  runtime::Ref<textures::Texture> getTexture(const std::string& name) const;
  // The textures of the names `getTextureNames` lists, appended to the caller's `result`.
  Textures& getTextures(const std::string& prefix, Textures& result) const;
  Textures getTextures(const std::string& prefix = "") const;
  runtime::Ref<textures::TextureAtlas> getTextureAtlas(std::string_view name) const;
  runtime::Ref<platform::media::Sound> getSound(std::string_view name) const;
  // Null, playing nothing, for an unknown name.
  runtime::Ref<platform::media::SoundChannel> playSound(
      std::string_view name, double startTime = 0, int loops = 0,
      const runtime::Ref<platform::media::SoundTransform>& transform = nullptr) const;
  runtime::Ref<runtime::XML> getXml(std::string_view name) const;
  // Any value; null for an unknown name.
  runtime::Value getObject(std::string_view name) const;
  runtime::Ref<runtime::ByteArray> getByteArray(std::string_view name) const;

  // Each appends the names that start with `prefix` (case-sensitive) to the caller's `result`,
  // sorts all of `result` ignoring case and returns it; without `result`, to a new list. Texture
  // names include every atlas's regions.
  Names& getTextureNames(const std::string& prefix, Names& result) const;
  Names getTextureNames(const std::string& prefix = "") const;
  Names& getSoundNames(const std::string& prefix, Names& result) const;
  Names getSoundNames(const std::string& prefix = "") const;
  Names& getXmlNames(const std::string& prefix, Names& result) const;
  Names getXmlNames(const std::string& prefix = "") const;
  Names& getObjectNames(const std::string& prefix, Names& result) const;
  Names getObjectNames(const std::string& prefix = "") const;
  Names& getByteArrayNames(const std::string& prefix, Names& result) const;
  Names getByteArrayNames(const std::string& prefix = "") const;

  // A name in use is replaced (with a warning); the earlier asset is not released.
  void addTexture(const std::string& name, const runtime::Ref<textures::Texture>& texture);
  void addTextureAtlas(const std::string& name, const runtime::Ref<textures::TextureAtlas>& atlas);
  void addSound(const std::string& name, const runtime::Ref<platform::media::Sound>& sound);
  void addXml(const std::string& name, const runtime::Ref<runtime::XML>& xml);
  void addObject(const std::string& name, const runtime::Value& object);
  void addByteArray(const std::string& name, const runtime::Ref<runtime::ByteArray>& byteArray);

  void removeTexture(const std::string& name, bool dispose = true);
  void removeTextureAtlas(const std::string& name, bool dispose = true);
  void removeSound(const std::string& name);
  // With `dispose` the document is freed at once and the stored handle left empty.
  void removeXml(const std::string& name, bool dispose = true);
  void removeObject(const std::string& name);
  // With `dispose` the array's memory is released.
  void removeByteArray(const std::string& name, bool dispose = true);

  // Ends a queue run (nothing more is reported for it) and empties the queue.
  void purgeQueue();
  // `purgeQueue`, then releases the textures and atlases and empties every store.
  void purge();

  // Queues arrays (flattened), classes of embedded data (their static members of type "Class"),
  // resource files and folders (recursively, hidden entries skipped) and URL strings.
  void enqueue(std::span<const runtime::Value> rawAssets);
  template <class... A>
  void enqueue(const A&... rawAssets) {
    const runtime::Value values[] = {runtime::Value(), runtime::Value(rawAssets)...};
    enqueue(std::span<const runtime::Value>(values + 1, sizeof...(A)));
  }
  // Without a name, `getName` of the asset; returns the name used.
  std::string enqueueWithName(const runtime::Value& asset,
                              std::optional<std::string> name = std::nullopt);
  // Loads the queue one asset per step; `onProgress` (may be null) receives ratios from 0 to
  // exactly 1, the first before this returns and 1 once the atlases and fonts are built.
  // Error without a GPU context and while a run is under way.
  void loadQueue(const runtime::Ref<runtime::Function>& onProgress);
  size_t numQueuedAssets() const { return queue_.size(); }

  bool verbose() const { return verbose_; }
  void setVerbose(bool value) { verbose_ = value; }
  bool useMipMaps() const { return useMipMaps_; }
  void setUseMipMaps(bool value) { useMipMaps_ = value; }
  double scaleFactor() const { return scaleFactor_; }
  void setScaleFactor(double value) { scaleFactor_ = value; }
  bool checkPolicyFile() const { return checkPolicyFile_; }
  void setCheckPolicyFile(bool value) { checkPolicyFile_ = value; }

 protected:
  struct QueueEntry {
    std::string name;
    runtime::Value asset;
  };

  // The file name of a String path or URL, or of a file, without folders and without its last
  // extension of one to four word characters; "%20" reads as a blank. ArgumentError otherwise.
  virtual std::string getName(const runtime::Value& rawAsset) const;
  // "[AssetManager] " + message on the trace output, in verbose mode only.
  virtual void log(const std::string& message) const;
  std::vector<QueueEntry>& queue() { return queue_; }

 private:
  struct QueueRun;
  using RunRef = std::shared_ptr<QueueRun>;

  void enqueueOne(const runtime::Value& rawAsset);
  void enqueueClass(const runtime::ClassInfo& cls);
  void resume(const RunRef& run);
  void processNext(const RunRef& run);
  void progress(const RunRef& run, double ratio);
  void processRawAsset(const std::string& name, const runtime::Value& rawAsset, const RunRef& run);
  void loadRawAsset(const runtime::Value& rawAsset, std::function<void(double)> onProgress,
                    std::function<void(const runtime::Value&)> onComplete) const;
  // Stores or defers `asset`; true when the GPU will call `onComplete` instead.
  bool process(const std::string& name, const runtime::Value& rawAsset, const runtime::Value& asset,
               const RunRef& run, const std::function<void()>& onComplete);
  // Deferred like `process` when the upload runs away from the main thread.
  bool addBitmapTexture(const std::string& name, const runtime::Value& rawAsset,
                        platform::display::Bitmap& bitmap, const std::function<void()>& onComplete);
  bool addAtfTexture(const std::string& name, const runtime::Value& rawAsset,
                     const runtime::Ref<runtime::ByteArray>& bytes,
                     const std::function<void()>& onComplete);
  void processBytes(const std::string& name, const runtime::Ref<runtime::ByteArray>& bytes,
                    const RunRef& run);
  void processXml(const std::string& name, const runtime::Ref<runtime::XML>& xml,
                  const RunRef& run);
  void processXmls(const RunRef& run);
  void addAtlasFromXml(const runtime::Ref<runtime::XML>& xml);
  void addFontFromXml(const runtime::Ref<runtime::XML>& xml);

  // What the GPU layer calls after a lost context: reloads `rawAsset` into `root`.
  runtime::Ref<runtime::Function> restoreFunction(const runtime::Value& rawAsset,
                                                  textures::ConcreteTexture* root, bool compressed);
  void reupload(const runtime::Ref<textures::ConcreteTexture>& texture, const runtime::Value& asset,
                bool compressed);

  void add(runtime::Dictionary& store, const char* what, const char* warningWhat,
           const std::string& name, const runtime::Value& asset);
  // Logs the removal and takes the entry out; the removed value, null when there was none.
  runtime::Value remove(runtime::Dictionary& store, const char* what, const std::string& name);
  static Names& getDictionaryKeys(const runtime::Dictionary& store, const std::string& prefix,
                                  Names& result);
  static bool byteArrayStartsWith(const runtime::ByteArray& bytes, char wanted);
  void createStores();
  void disposeTexturesAndAtlases();

  double scaleFactor_;
  bool useMipMaps_;
  bool checkPolicyFile_ = false;
  bool verbose_ = false;
  int numLostTextures_ = 0;
  int numRestoredTextures_ = 0;
  uint32_t timeoutId_ = 0;
  std::vector<QueueEntry> queue_;
  RunRef run_;  // the run under way, null while idle
  runtime::Ref<runtime::Dictionary> textures_, atlases_, sounds_, xmls_, objects_, byteArrays_;
};

}  // namespace engine::assets
