/*
 * Turns skeleton files into armatures. parseData registers the skeleton at once and starts
 * decoding its image; the completion handler later pairs that image with the waiting atlas
 * description and registers the atlas under the same name. buildArmature then looks up the data,
 * builds bones before slots and fills each slot's display list, calling itself for nested
 * armatures. The current data and atlas names are shared state that nested builds overwrite and
 * buildDisplay restores. The generate methods supply the concrete atlas, armature, slot and
 * display objects.
 */
#include "bones/factorys/BaseFactory.h"

#include "bones/objects/DataParser.h"
#include "bones/textures/ITextureAtlas.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MovieClip.h"
#include "platform/events/ErrorEvent.h"
#include "platform/events/IOErrorEvent.h"
#include "runtime/core/Error.h"
#include "runtime/core/Function.h"

namespace bones::factorys {

using namespace bones::objects;
using platform::display::Loader;
using platform::display::LoaderInfo;
using platform::events::Event;
using runtime::make;
using runtime::Ref;
using runtime::Value;

namespace {
// Both names serve twice: the factory listens for them on its loaders and dispatches them to its
// own listeners.
constexpr const char* COMPLETE = "complete";
constexpr const char* IO_ERROR = "ioError";
}  // namespace

BaseFactory::BaseFactory(BaseFactory* self)
    : _loaderContext(make<platform::display::LoaderContext>(false)) {
  // A derived factory proves itself by passing its own this pointer; any other value, null
  // included, raises.
  if (self != this)
    runtime::raise<runtime::IllegalOperationError>("Abstract class can not be instantiated!");
}

// One matrix for all callers, so its contents last only until the next use. It is held by a raw
// pointer, so no static destructor frees it at exit.
platform::geom::Matrix& BaseFactory::_helpMatirx() {
  static platform::geom::Matrix* matrix = runtime::make<platform::geom::Matrix>().detach();
  return *matrix;
}

// Guards the public lookups, changes and builds: after dispose they raise the null-reference
// error.
void BaseFactory::checkAlive() const {
  if (disposed_) runtime::throwNullReference();
}

// Returns before the image is decoded, so the skeleton can be looked up straight away while its
// atlas is still missing. An armature that needs the textures should wait for the factory's
// "complete" event.
Ref<SkeletonData> BaseFactory::parseData(const Ref<runtime::ByteArray>& bytes,
                                         const std::string& dataName) {
  if (!bytes) runtime::raise<runtime::ArgumentError>("");
  checkAlive();
  Ref<DecompressedData> decompressed = DataParser::decompressData(bytes);
  Ref<SkeletonData> data = DataParser::parseData(decompressed->bonesData);
  const std::string name = dataName.empty() ? data->name : dataName;
  // Raises when neither the argument nor the data has a name, before any loader is started.
  addSkeletonData(data, name);

  auto loader = make<Loader>();
  loader->setName(name);
  // The loader's name is the key by which the handlers find this description again, so both must
  // use the same string.
  _textureAtlasLoadingDic.set(name, decompressed->textureAtlasData);
  const auto& info = loader->contentLoaderInfo();
  info->addEventListener(COMPLETE, runtime::method(this, &BaseFactory::loaderCompleteHandler));
  info->addEventListener(IO_ERROR, runtime::method(this, &BaseFactory::loaderErrorHandler));
  // Keeps a reference to the loader while it works; finishLoad drops it.
  loaders_.push_back(loader);
  loader->loadBytes(decompressed->textureBytes, _loaderContext);
  decompressed->dispose();
  return data;
}

// Undoes parseData's bookkeeping for one loader and returns its atlas description. The caller must
// hold its own reference to the loader, since erasing it from the list may release another one and
// the name is still read afterwards.
Value BaseFactory::finishLoad(Loader& loader) {
  const auto& info = loader.contentLoaderInfo();
  info->removeEventListener(COMPLETE, runtime::method(this, &BaseFactory::loaderCompleteHandler));
  info->removeEventListener(IO_ERROR, runtime::method(this, &BaseFactory::loaderErrorHandler));
  std::erase_if(loaders_, [&](const Ref<Loader>& l) { return l.get() == &loader; });
  const std::string& name = loader.name();
  Value raw = _textureAtlasLoadingDic.get(name);
  _textureAtlasLoadingDic.remove(name);
  return raw;
}

void BaseFactory::loaderCompleteHandler(const Ref<Event>& e) {
  auto* info = dynamic_cast<LoaderInfo*>(e->target().get());
  // Events that arrive after dispose are ignored.
  if (!info || disposed_) return;
  Ref<Loader> loader(info->loader());
  // Taken before unload, so that the image is held by this reference and no longer depends on the
  // loader.
  Ref<platform::display::DisplayObject> content = info->content();
  loader->unload();
  const std::string name = loader->name();
  const Value raw = finishLoad(*loader);
  // Without a name or a description there is nothing to register the image under or to cut it up
  // with.
  if (name.empty() || !raw.toBoolean()) return;

  // The atlas generator receives bitmap data for a bitmap, the first child for a sprite if that is
  // a movie clip (null otherwise), and any other content as it is.
  Value image = content;
  if (auto* bitmap = dynamic_cast<platform::display::Bitmap*>(content.get()))
    image = bitmap->bitmapData();
  else if (auto* sprite = dynamic_cast<platform::display::Sprite*>(content.get()))
    image = sprite->numChildren() > 0
                ? runtime::dynamicRef<platform::display::MovieClip>(sprite->getChildAt(0))
                : nullptr;
  // A null atlas from the generator raises ArgumentError in addTextureAtlas.
  addTextureAtlas(generateTextureAtlas(image, raw), name);
  // With two images loading, the first to complete leaves one entry pending and stays silent; the
  // second empties the table and sends the event.
  if (_textureAtlasLoadingDic.empty() && hasEventListener(COMPLETE))
    dispatchEvent(make<Event>(COMPLETE));
}

// An image that does not decode would leave the factory waiting for ever: the pending entry is
// dropped and the failure goes to the factory's "ioError" listeners, or without one is raised,
// so it reaches the handler of uncaught errors.
void BaseFactory::loaderErrorHandler(const Ref<Event>& e) {
  auto* info = dynamic_cast<LoaderInfo*>(e->target().get());
  if (!info || disposed_) return;
  Ref<Loader> loader(info->loader());
  const std::string name = loader->name();
  // Comes before the raise below, which would otherwise skip the clean-up.
  finishLoad(*loader);
  auto* error = dynamic_cast<platform::events::ErrorEvent*>(e.get());
  const std::string text = "Skeleton image \"" + name +
                           "\" can not be decoded: " + (error ? error->text() : std::string());
  if (!hasEventListener(IO_ERROR)) runtime::raise<runtime::IOError>(text);
  dispatchEvent(make<platform::events::IOErrorEvent>(IO_ERROR, false, false, text));
}

Ref<SkeletonData> BaseFactory::getSkeletonData(const std::string& name) const {
  checkAlive();
  return _dataDic.get(name);
}

// An empty name falls back to the data's own. A name already in use is given the new data; the
// former data is not disposed here.
void BaseFactory::addSkeletonData(const Ref<SkeletonData>& data, const std::string& name) {
  checkAlive();
  if (!data) runtime::raise<runtime::ArgumentError>("");
  const std::string key = name.empty() ? data->name : name;
  if (key.empty()) runtime::raise<runtime::ArgumentError>("Unnamed data!");
  _dataDic.set(key, data);
}

void BaseFactory::removeSkeletonData(const std::string& name) {
  checkAlive();
  _dataDic.remove(name);
}

Ref<runtime::Object> BaseFactory::getTextureAtlas(const std::string& name) const {
  checkAlive();
  return _textureAtlasDic.get(name);
}

void BaseFactory::addTextureAtlas(const Ref<runtime::Object>& textureAtlas,
                                  const std::string& name) {
  checkAlive();
  if (!textureAtlas) runtime::raise<runtime::ArgumentError>("");
  std::string key = name;
  // Only an ITextureAtlas can supply its own name; any other object must be added with one.
  if (key.empty())
    if (auto* named = dynamic_cast<textures::ITextureAtlas*>(textureAtlas.get()))
      key = named->name();
  if (key.empty()) runtime::raise<runtime::ArgumentError>("Unnamed data!");
  _textureAtlasDic.set(key, textureAtlas);
}

// Only forgets the atlas. Disposing it is left to whoever still uses it.
void BaseFactory::removeTextureAtlas(const std::string& name) {
  checkAlive();
  _textureAtlasDic.remove(name);
}

// Without disposeData the skeletons and atlases are only released, so that other holders can go on
// using them. A second call does nothing.
void BaseFactory::dispose(bool disposeData) {
  if (disposed_) return;
  if (disposeData) {
    for (const auto& [name, data] : _dataDic.entries()) data->dispose();
    for (const auto& [name, atlas] : _textureAtlasDic.entries())
      if (auto* disposable = dynamic_cast<textures::ITextureAtlas*>(atlas.get()))
        disposable->dispose();
  }
  // Walks a copy because finishLoad erases from loaders_; the copy also keeps each loader alive
  // until it is unloaded.
  for (const Ref<Loader>& loader : std::vector(loaders_)) {
    finishLoad(*loader);
    loader->unload();
  }
  _dataDic.clear();
  _textureAtlasDic.clear();
  _textureAtlasLoadingDic.clear();
  _currentDataName.clear();
  _currentTextureAtlasName.clear();
  disposed_ = true;
}

// Given a skeleton name, searches that skeleton alone. Given an empty one, takes the first
// skeleton that has the armature and writes its name and data back, so the caller knows where it
// was found. When that search fails, both stay unchanged.
Ref<ArmatureData> BaseFactory::findArmatureData(const std::string& armatureName,
                                                std::string& skeletonName,
                                                Ref<SkeletonData>& data) const {
  if (!skeletonName.empty()) {
    data = _dataDic.get(skeletonName);
    return data ? data->getArmatureData(armatureName) : nullptr;
  }
  for (const auto& [name, entry] : _dataDic.entries()) {
    if (Ref<ArmatureData> armatureData = entry->getArmatureData(armatureName)) {
      skeletonName = name;
      data = entry;
      return armatureData;
    }
  }
  return nullptr;
}

Ref<Armature> BaseFactory::buildArmature(const std::string& armatureName,
                                         const std::string& animationName,
                                         const std::string& skeletonName,
                                         const std::string& textureAtlasName,
                                         const std::string& skinName) {
  checkAlive();
  std::string dataName = skeletonName;
  Ref<SkeletonData> data;
  Ref<ArmatureData> armatureData = findArmatureData(armatureName, dataName, data);
  // Leaves before the current names change, so a failed lookup does not disturb an outer build.
  if (!armatureData) return nullptr;
  _currentDataName = dataName;
  // The default atlas is the one named like the skeleton actually found, which is how parseData
  // registers the two.
  _currentTextureAtlasName = textureAtlasName.empty() ? dataName : textureAtlasName;

  Ref<Armature> armature = generateArmature();
  armature->name = armatureName;
  buildBones(*armature, *armatureData);

  // The clips may be borrowed from another armature; bones and slots never are.
  Ref<ArmatureData> animationSource;
  if (!animationName.empty() && animationName != armatureName) {
    std::string ignored;
    Ref<SkeletonData> ignoredData;
    // The armature's own skeleton is tried first, then all of them. If neither has the name, the
    // armature keeps its own clips.
    animationSource = data->getArmatureData(animationName);
    if (!animationSource) animationSource = findArmatureData(animationName, ignored, ignoredData);
  }
  armature->animation()->setAnimationDataList(
      (animationSource ? animationSource : armatureData)->animationDataList());

  Ref<SkinData> skinData = armatureData->getSkinData(skinName);
  if (!skinData) runtime::raise<runtime::ArgumentError>("");
  // Must follow buildBones, because slots find their parent bones by name in the armature.
  buildSlots(*armature, *skinData);

  // Set before the step below, so that this first pass of zero seconds already sees the request to
  // stack the slots.
  armature->_slotsZOrderChanged = true;
  armature->advanceTime(0);
  return armature;
}

// Bones in data order, which puts parents first.
void BaseFactory::buildBones(Armature& armature, const ArmatureData& armatureData) {
  for (const Ref<BoneData>& boneData : armatureData.boneDataList()) {
    auto bone = make<Bone>();
    bone->name = boneData->name;
    // Copies the values into the bone's own transform, so armatures built from the same data do
    // not share one.
    bone->origin->copy(*boneData->transform);
    // A parent name that the data does not contain is replaced by the empty name.
    armature.addBone(bone, armatureData.getBoneData(boneData->parent) ? boneData->parent : "");
  }
}

void BaseFactory::buildSlots(Armature& armature, const SkinData& skinData) {
  for (const Ref<SlotData>& slotData : skinData.slotDataList()) {
    Ref<Bone> bone = armature.getBone(slotData->parent);
    // A slot whose parent bone does not exist is left out, and its displays are not built.
    if (!bone) continue;
    Ref<Slot> slot = generateSlot();
    slot->name = slotData->name;
    slot->_originZOrder = slotData->zOrder;
    slot->_dislayDataList = slotData->displayDataList();
    slot->setDisplayList(buildDisplays(*slotData));
    slot->changeDisplay(0);
    bone->addChild(slot);
  }
}

// From the last display to the first, so that a nested armature that cannot be built leaves a
// hole below a built entry and shortens the list above the last one. An image always takes its
// place, also when the atlas has no such texture: a key frame showing it then shows nothing. The
// list is local to this call: a nested armature builds its own slots' lists while the outer one
// is half filled.
std::vector<Ref<runtime::Object>> BaseFactory::buildDisplays(const SlotData& slotData) {
  const auto& displays = slotData.displayDataList();
  std::vector<Ref<runtime::Object>> entries;
  // Take a missing armature, an image and another missing armature. Index 2 is skipped, index 1
  // sizes the list to two, and index 0 stays null, so the result is null followed by the image.
  for (size_t i = displays.size(); i-- > 0;) {
    Ref<runtime::Object> entry = buildDisplay(*displays[i]);
    const bool armature = displays[i]->type == DisplayData::ARMATURE;
    if (!entry && armature && entries.size() <= i) continue;
    if (entries.size() <= i) entries.resize(i + 1);
    entries[i] = entry;
  }
  return entries;
}

Ref<runtime::Object> BaseFactory::buildDisplay(const DisplayData& display) {
  if (display.type != DisplayData::ARMATURE) {
    // NaN marks a pivot the data does not give, the same sign getTextureDisplay uses.
    const double pivotX = display.pivot ? display.pivot->x : NaN;
    const double pivotY = display.pivot ? display.pivot->y : NaN;
    return generateDisplay(_textureAtlasDic.get(_currentTextureAtlasName), display.name, pivotX,
                           pivotY);
  }
  // The nested build names its own data and atlas; the outer build goes on with its own.
  const std::string dataName = _currentDataName;
  const std::string atlasName = _currentTextureAtlasName;
  // The nested armature is searched for only in the outer one's skeleton and takes its textures
  // from the outer one's atlas.
  Ref<runtime::Object> armature = buildArmature(display.name, "", dataName, atlasName);
  _currentDataName = dataName;
  _currentTextureAtlasName = atlasName;
  return armature;
}

// Makes a single display outside any armature. An empty atlas name searches the atlases for the
// first that has the texture; null is returned when no atlas is found.
Ref<runtime::Object> BaseFactory::getTextureDisplay(const std::string& textureName,
                                                    const std::string& textureAtlasName,
                                                    double pivotX, double pivotY) {
  checkAlive();
  std::string atlasName = textureAtlasName;
  Ref<runtime::Object> atlas;
  if (!atlasName.empty()) {
    atlas = _textureAtlasDic.get(atlasName);
  } else {
    for (const auto& [name, entry] : _textureAtlasDic.entries()) {
      // Atlases of other types cannot be asked for a region, so they are reachable only by name.
      auto* named = dynamic_cast<textures::ITextureAtlas*>(entry.get());
      if (named && named->getRegion(textureName)) {
        atlas = entry;
        atlasName = name;
        break;
      }
    }
  }
  if (!atlas) return nullptr;
  // One missing coordinate replaces both: (5, NaN) with a stored pivot of (8, 12) becomes (8, 12).
  // The pivot comes from the skeleton registered under the atlas's name; if there is none, NaN is
  // passed on.
  if (std::isnan(pivotX) || std::isnan(pivotY)) {
    Ref<SkeletonData> data = _dataDic.get(atlasName);
    if (Ref<platform::geom::Point> pivot = data ? data->getSubTexturePivot(textureName) : nullptr) {
      pivotX = pivot->x;
      pivotY = pivot->y;
    }
  }
  return generateDisplay(atlas, textureName, pivotX, pivotY);
}

// The base versions of the generate methods return null and only mark what a concrete factory has
// to supply.
Ref<runtime::Object> BaseFactory::generateTextureAtlas(const Value&, const Value&) {
  return nullptr;
}

Ref<Armature> BaseFactory::generateArmature() {
  return nullptr;
}

// buildSlots uses the result without a null check, so an implementation must return a slot.
Ref<Slot> BaseFactory::generateSlot() {
  return nullptr;
}

// The atlas can be null when none is registered under the current name. A null result is allowed
// and keeps an empty place in the slot's list.
Ref<runtime::Object> BaseFactory::generateDisplay(const Ref<runtime::Object>&, const std::string&,
                                                  double, double) {
  return nullptr;
}

}  // namespace bones::factorys
