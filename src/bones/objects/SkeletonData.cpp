/*
 * Holds the parsed armatures of a skeleton and one shared pivot point for each texture name. The
 * parser fills it, and lookups by name read it afterwards. Once dispose has run, the accessors and
 * the add and remove methods raise the null-reference error through checkAlive.
 */
#include "bones/objects/SkeletonData.h"

#include <algorithm>

#include "bones/utils/ListUtil.h"

namespace bones::objects {

using platform::geom::Point;
using runtime::Ref;

void SkeletonData::checkAlive() const {
  if (disposed_) runtime::throwNullReference();
}

std::vector<std::string> SkeletonData::armatureNames() const {
  std::vector<std::string> names;
  for (const Ref<ArmatureData>& armature : armatureDataList()) names.push_back(armature->name);
  return names;
}

const std::vector<Ref<ArmatureData>>& SkeletonData::armatureDataList() const {
  checkAlive();
  return armatureDataList_;
}

// A second call does nothing. The armatures are disposed before the list lets go of them.
void SkeletonData::dispose() {
  if (disposed_) return;
  for (const Ref<ArmatureData>& armature : armatureDataList_) armature->dispose();
  armatureDataList_.clear();
  subTexturePivots_.clear();
  disposed_ = true;
}

Ref<ArmatureData> SkeletonData::getArmatureData(const std::string& armatureName) const {
  return utils::findLastByName(armatureDataList(), armatureName);
}

void SkeletonData::addArmatureData(const Ref<ArmatureData>& armatureData) {
  checkAlive();
  utils::appendUnique(armatureDataList_, armatureData);
}

// Matches by reference, not by name, and ignores an armature that is not in the list. The removed
// armature is not disposed.
void SkeletonData::removeArmatureData(const Ref<ArmatureData>& armatureData) {
  checkAlive();
  auto it = std::find(armatureDataList_.begin(), armatureDataList_.end(), armatureData);
  if (it != armatureDataList_.end()) armatureDataList_.erase(it);
}

// Removes every armature with the name, again without disposing them.
void SkeletonData::removeArmatureDataByName(const std::string& armatureName) {
  checkAlive();
  std::erase_if(armatureDataList_,
                [&](const Ref<ArmatureData>& a) { return a->name == armatureName; });
}

Ref<Point> SkeletonData::getSubTexturePivot(const std::string& subTextureName) const {
  checkAlive();
  return subTexturePivots_.get(subTextureName);
}

Ref<Point> SkeletonData::addSubTexturePivot(double x, double y, const std::string& subTextureName) {
  checkAlive();
  Ref<Point> pivot = subTexturePivots_.get(subTextureName);
  if (pivot) {
    // Moves the existing point instead of replacing it, so displays that already hold it see the
    // new position.
    pivot->setTo(x, y);
  } else {
    pivot = runtime::make<Point>(x, y);
    subTexturePivots_.set(subTextureName, pivot);
  }
  return pivot;
}

void SkeletonData::removeSubTexturePivot(const std::string& subTextureName) {
  checkAlive();
  // Displays that hold a removed pivot keep their point; a later add under the same name creates a
  // separate one.
  if (subTextureName.empty())
    subTexturePivots_.clear();
  else
    subTexturePivots_.remove(subTextureName);
}

}  // namespace bones::objects
