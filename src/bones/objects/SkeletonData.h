#pragma once

#include <string>
#include <vector>

#include "bones/objects/ArmatureData.h"
#include "bones/utils/OrderedDictionary.h"
#include "platform/geom/Point.h"

namespace bones::objects {

// The parsed skeleton of one package: its armatures and the pivot of every texture name.
class SkeletonData : public runtime::Object {
 public:
  // A new list of the armatures' names.
  std::vector<std::string> armatureNames() const;
  const std::vector<runtime::Ref<ArmatureData>>& armatureDataList() const;
  void dispose();
  runtime::Ref<ArmatureData> getArmatureData(const std::string& armatureName) const;
  void addArmatureData(const runtime::Ref<ArmatureData>& armatureData);
  void removeArmatureData(const runtime::Ref<ArmatureData>& armatureData);
  void removeArmatureDataByName(const std::string& armatureName);
  runtime::Ref<platform::geom::Point> getSubTexturePivot(const std::string& subTextureName) const;
  // The one point kept for the name, created at or moved to (x, y).
  runtime::Ref<platform::geom::Point> addSubTexturePivot(double x, double y,
                                                         const std::string& subTextureName);
  // An empty name removes every pivot.
  void removeSubTexturePivot(const std::string& subTextureName);

  std::string name;

 private:
  void checkAlive() const;

  utils::OrderedDictionary<runtime::Ref<platform::geom::Point>> subTexturePivots_;
  std::vector<runtime::Ref<ArmatureData>> armatureDataList_;
  bool disposed_ = false;
};

}  // namespace bones::objects
