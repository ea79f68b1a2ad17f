/*
 * Packs skeleton, atlas and image into one byte package and proves that such a package can be read
 * back. Writing converts both XML documents to nested objects before DataParser compresses them
 * with the PNG. Checking runs the opposite way, unpacking and parsing, then compares the result
 * with the list of required armatures. The first problem found ends the check with an exception
 * that names it.
 */
#include "skeleton/Package.h"

#include <stdexcept>

#include "bones/objects/AnimationData.h"
#include "bones/objects/ArmatureData.h"
#include "bones/objects/DataParser.h"
#include "bones/objects/DisplayData.h"
#include "bones/objects/SkinData.h"
#include "bones/objects/SlotData.h"
#include "runtime/core/Array.h"
#include "runtime/core/DynamicObject.h"
#include "runtime/core/Error.h"
#include "runtime/formats/ByteArray.h"

namespace assetgen::skeleton {

namespace {

using bones::objects::DataParser;
using runtime::make;
using runtime::Ref;
using runtime::Value;

// The object form of an element: attributes become entries (as text), repeating children arrays
// under their element name, and "transform" / "colorTransform" single entries.
Value objectForm(const pugi::xml_node& element) {
  // Works recursively: an element with three "bone" children gets one "bone" array of three
  // objects, in document order. Numbers stay text here.
  auto object = make<runtime::DynamicObject>();
  for (const pugi::xml_attribute& attribute : element.attributes()) {
    object->set(attribute.name(), Value(std::string(attribute.value())));
  }
  for (const pugi::xml_node& child : element.children()) {
    // Skips text and comments, which have no place in the object form.
    if (child.type() != pugi::node_element) continue;
    const std::string name = child.name();
    if (name == "transform" || name == "colorTransform") {
      object->set(name, objectForm(child));
      continue;
    }
    Ref<runtime::Array> list = object->get(name).asRef<runtime::Array>();
    // The first child of a name creates the array and later ones join it, so even a single child
    // arrives as a list of one.
    if (!list) {
      list = make<runtime::Array>();
      object->set(name, list);
    }
    list->push(objectForm(child));
  }
  return object;
}

// Does not return, so code after a null test that calls it can use the pointer.
[[noreturn]] void fail(const std::string& problem) {
  throw std::runtime_error("skeleton package: " + problem);
}

// Looks up every display of every slot in every skin by name among the atlas regions, and stops at
// the first one absent.
void checkDisplays(const bones::objects::ArmatureData& armature,
                   const runtime::DynamicObject& regions) {
  for (const auto& skin : armature.skinDataList()) {
    for (const auto& slot : skin->slotDataList()) {
      for (const auto& display : slot->displayDataList()) {
        if (!regions.has(display->name))
          fail(armature.name + " shows \"" + display->name + "\", which the atlas lacks");
      }
    }
  }
}

}  // namespace

std::vector<uint8_t> writePackage(const pugi::xml_document& skeleton,
                                  const pugi::xml_document& atlas,
                                  const std::vector<uint8_t>& png) {
  Ref<runtime::ByteArray> package =
      DataParser::compressData(objectForm(skeleton.document_element()),
                               objectForm(atlas.document_element()), make<runtime::ByteArray>(png));
  // Copies the bytes out, so the result does not depend on the ByteArray's lifetime.
  return {package->bytes().begin(), package->bytes().end()};
}

runtime::Ref<bones::objects::SkeletonData> checkPackage(
    const std::vector<uint8_t>& package, const std::vector<RequiredArmature>& required) {
  try {
    auto bytes = make<runtime::ByteArray>(package);
    auto unpacked = DataParser::decompressData(bytes);
    // Tested before any parsing, so a wrong image type is reported as such.
    if (unpacked->textureBytesDataType != "png") fail("the image is not a PNG");
    auto data = DataParser::parseData(unpacked->bonesData);
    auto regions = DataParser::parseTextureAtlas(unpacked->textureAtlasData);
    for (const RequiredArmature& want : required) {
      auto armature = data->getArmatureData(want.name);
      if (!armature) fail("armature " + want.name + " is missing");
      checkDisplays(*armature, *regions);
      for (const std::string& clipName : want.clips) {
        auto clip = armature->getAnimationData(clipName);
        if (!clip) fail("armature " + want.name + " has no clip " + clipName);
        const std::string where = want.name + "/" + clipName;
        if (clip->loop != want.loop)
          fail(where + " plays " + std::to_string(clip->loop) + " times, not " +
               std::to_string(want.loop));
        if (clip->fadeInTime() != 0) fail(where + " fades in");
        // Written as a negated comparison so that NaN fails too. playClip() also needs a positive
        // length, since it would otherwise advance no time.
        if (!(clip->duration() > 0)) fail(where + " has no length");
        // Each bone needs a timeline in each required clip, even if it stays still there.
        for (const auto& bone : armature->boneDataList()) {
          if (!clip->getTimeline(bone->name)) fail(where + " does not move " + bone->name);
        }
      }
    }
    return data;
  } catch (const runtime::Exception& e) {
    // Only the reader's own exceptions are reworded here. Those from fail() are std::runtime_error
    // and pass through with their message unchanged.
    fail(std::string("the game's reader refuses it: ") + e.what());
  }
}

}  // namespace assetgen::skeleton
