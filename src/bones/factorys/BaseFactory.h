#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "bones/Armature.h"
#include "bones/objects/SkeletonData.h"
#include "bones/utils/OrderedDictionary.h"
#include "platform/display/Loader.h"
#include "platform/display/LoaderContext.h"
#include "platform/events/Event.h"
#include "platform/events/EventDispatcher.h"
#include "platform/geom/Matrix.h"
#include "runtime/formats/ByteArray.h"

namespace bones::factorys {

// Parses skeleton packages, keeps their skeleton data and texture atlases under names and
// builds armatures from them. Renderer-neutral: a concrete factory overrides the four
// `generate` hooks. Sends "complete" once no package image is left to decode.
class BaseFactory : public platform::events::EventDispatcher {
 public:
  static constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

  // A concrete factory passes itself; anything else is IllegalOperationError.
  explicit BaseFactory(BaseFactory* self);

  // Registers the skeleton data at once and its atlas once the image is decoded. Without a
  // data name, the skeleton data's own name is used.
  runtime::Ref<objects::SkeletonData> parseData(const runtime::Ref<runtime::ByteArray>& bytes,
                                                const std::string& dataName = "");
  runtime::Ref<objects::SkeletonData> getSkeletonData(const std::string& name) const;
  void addSkeletonData(const runtime::Ref<objects::SkeletonData>& data,
                       const std::string& name = "");
  void removeSkeletonData(const std::string& name);
  runtime::Ref<runtime::Object> getTextureAtlas(const std::string& name) const;
  void addTextureAtlas(const runtime::Ref<runtime::Object>& textureAtlas,
                       const std::string& name = "");
  void removeTextureAtlas(const std::string& name);
  // Drops the registries (disposing data and atlases when asked); the factory is unusable
  // afterwards and pending images are no longer decoded.
  void dispose(bool disposeData = true);
  // Null when no registered data holds the armature.
  runtime::Ref<Armature> buildArmature(const std::string& armatureName,
                                       const std::string& animationName = "",
                                       const std::string& skeletonName = "",
                                       const std::string& textureAtlasName = "",
                                       const std::string& skinName = "");
  // A display of one texture; NaN pivots take the pivot stored for the texture.
  runtime::Ref<runtime::Object> getTextureDisplay(const std::string& textureName,
                                                  const std::string& textureAtlasName = "",
                                                  double pivotX = NaN, double pivotY = NaN);

 protected:
  virtual runtime::Ref<runtime::Object> generateTextureAtlas(
      const runtime::Value& content, const runtime::Value& textureAtlasRawData);
  virtual runtime::Ref<Armature> generateArmature();
  virtual runtime::Ref<Slot> generateSlot();
  virtual runtime::Ref<runtime::Object> generateDisplay(
      const runtime::Ref<runtime::Object>& textureAtlas, const std::string& fullName, double pivotX,
      double pivotY);

  // A scratch matrix shared by the factories for drawing movie clips.
  static platform::geom::Matrix& _helpMatirx();

 private:
  void loaderCompleteHandler(const runtime::Ref<platform::events::Event>& e);
  void loaderErrorHandler(const runtime::Ref<platform::events::Event>& e);
  // Detaches the loader of a finished decode and takes its pending atlas data.
  runtime::Value finishLoad(platform::display::Loader& loader);
  void checkAlive() const;
  runtime::Ref<objects::ArmatureData> findArmatureData(
      const std::string& armatureName, std::string& skeletonName,
      runtime::Ref<objects::SkeletonData>& data) const;
  void buildBones(Armature& armature, const objects::ArmatureData& armatureData);
  void buildSlots(Armature& armature, const objects::SkinData& skinData);
  std::vector<runtime::Ref<runtime::Object>> buildDisplays(const objects::SlotData& slotData);
  runtime::Ref<runtime::Object> buildDisplay(const objects::DisplayData& display);

  utils::OrderedDictionary<runtime::Ref<objects::SkeletonData>> _dataDic;
  utils::OrderedDictionary<runtime::Ref<runtime::Object>> _textureAtlasDic;
  utils::OrderedDictionary<runtime::Value> _textureAtlasLoadingDic;
  std::vector<runtime::Ref<platform::display::Loader>> loaders_;  // images being decoded
  std::string _currentDataName;
  std::string _currentTextureAtlasName;
  runtime::Ref<platform::display::LoaderContext> _loaderContext;
  bool disposed_ = false;
};

}  // namespace bones::factorys
