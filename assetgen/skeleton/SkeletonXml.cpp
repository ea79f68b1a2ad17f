/*
 * Writes armatures as a tree of bones, one skin with its slots, and one animation per clip, and
 * writes the atlas regions as a flat list. A part's name ties its bone, slot and timeline
 * together, while its index gives the drawing depth. Missing textures, missing keys and timelines
 * of unequal length throw while the tree is being built, so a document may be left half filled
 * after an error.
 */
#include "skeleton/SkeletonXml.h"

#include <cmath>
#include <stdexcept>

namespace assetgen::skeleton {

namespace {

void setTransform(pugi::xml_node node, const Pose& pose, double pivotX = 0, double pivotY = 0) {
  pugi::xml_node t = node.append_child("transform");
  t.append_attribute("x") = pose.x;
  t.append_attribute("y") = pose.y;
  // Both skew angles get the same value, which is a plain rotation in degrees with no shear.
  t.append_attribute("skX") = pose.rotation;
  t.append_attribute("skY") = pose.rotation;
  t.append_attribute("scX") = pose.scaleX;
  t.append_attribute("scY") = pose.scaleY;
  t.append_attribute("pX") = pivotX;
  t.append_attribute("pY") = pivotY;
}

void setColor(pugi::xml_node frame, double alpha) {
  pugi::xml_node c = frame.append_child("colorTransform");
  for (const char* offset : {"aO", "rO", "gO", "bO"}) c.append_attribute(offset) = 0;
  // Alpha is written as a whole percentage. Rounding matters because 0.29 * 100 comes out just
  // below 29 in floating point.
  c.append_attribute("aM") = std::round(alpha * 100);
  for (const char* multiplier : {"rM", "gM", "bM"}) c.append_attribute(multiplier) = 100;
}

// The result refers into the armature, so it is valid only as long as the armature is.
const Texture& textureOf(const ArmatureDef& armature, const std::string& name) {
  for (const Texture& texture : armature.textures) {
    if (texture.picture.name == name) return texture;
  }
  throw std::runtime_error("armature " + armature.name + ": no texture " + name);
}

void writeClip(pugi::xml_node parent, const ArmatureDef& armature, const Clip& clip) {
  // Checked first because the loop below indexes the key lists by part number.
  if (clip.keys.size() != armature.parts.size())
    throw std::runtime_error(armature.name + "/" + clip.name + ": a key list per part expected");
  const int duration = clip.duration();
  pugi::xml_node animation = parent.append_child("animation");
  animation.append_attribute("name") = clip.name.c_str();
  animation.append_attribute("fadeInTime") = 0;
  animation.append_attribute("duration") = duration;
  animation.append_attribute("scale") = 1;
  animation.append_attribute("loop") = clip.loop;
  animation.append_attribute("tweenEasing") = "NaN";
  for (size_t p = 0; p < armature.parts.size(); ++p) {
    pugi::xml_node timeline = animation.append_child("timeline");
    timeline.append_attribute("name") = armature.parts[p].name.c_str();
    timeline.append_attribute("scale") = 1;
    timeline.append_attribute("offset") = 0;
    int total = 0;
    for (const Key& key : clip.keys[p]) {
      pugi::xml_node frame = timeline.append_child("frame");
      frame.append_attribute("duration") = key.duration;
      // The depth is the part's index in every frame and equals the slot's z, so the stacking
      // order never changes during a clip.
      frame.append_attribute("z") = static_cast<int>(p);
      // Each slot is given exactly one display, so index 0 is the only choice.
      frame.append_attribute("displayIndex") = 0;
      frame.append_attribute("tweenEasing") = 0;
      setTransform(frame, key.pose);
      if (key.pose.alpha < 1) setColor(frame, key.pose.alpha);
      total += key.duration;
    }
    // Every part must fill the whole clip. In "pain_loop" the glow lasts 12 + 12 and the ring 20 +
    // 3 + 1, both 24 frames.
    if (total != duration)
      throw std::runtime_error(armature.name + "/" + clip.name + ": part " +
                               armature.parts[p].name + " lasts " + std::to_string(total) +
                               " frames, the clip " + std::to_string(duration));
  }
}

void writeArmature(pugi::xml_node root, const ArmatureDef& armature) {
  pugi::xml_node node = root.append_child("armature");
  node.append_attribute("name") = armature.name.c_str();
  // Bones rest in the first pose of the first clip.
  const Clip& first = armature.clips.at(0);
  for (size_t p = 0; p < armature.parts.size(); ++p) {
    pugi::xml_node bone = node.append_child("bone");
    bone.append_attribute("name") = armature.parts[p].name.c_str();
    // No bone has a parent, so all poses are in the armature's own space. Linked pieces such as
    // thigh and shin must arrive already combined; the leg does this through attach.
    bone.append_attribute("parent") = "";
    bone.append_attribute("length") = 0;
    setTransform(bone, first.keys.at(p).at(0).pose);
  }
  pugi::xml_node skin = node.append_child("skin");
  skin.append_attribute("name") = "default";
  for (size_t p = 0; p < armature.parts.size(); ++p) {
    const Piece& part = armature.parts[p];
    const Texture& texture = textureOf(armature, part.texture);
    pugi::xml_node slot = skin.append_child("slot");
    slot.append_attribute("name") = part.name.c_str();
    slot.append_attribute("parent") = part.name.c_str();
    slot.append_attribute("z") = static_cast<int>(p);
    pugi::xml_node display = slot.append_child("display");
    display.append_attribute("name") = part.texture.c_str();
    display.append_attribute("type") = "image";
    // The pivot is written only here; bones and frames leave it at 0. It moves the picture so that
    // its pivot point lies on the bone.
    setTransform(display, Pose{}, texture.pivotX, texture.pivotY);
  }
  for (const Clip& clip : armature.clips) writeClip(node, armature, clip);
}

}  // namespace

void writeSkeletonXml(pugi::xml_document& document, const std::string& name,
                      const std::vector<ArmatureDef>& armatures) {
  // Appends to the document, so pass an empty one or it ends up with two roots.
  pugi::xml_node root = document.append_child("bones");
  root.append_attribute("version") = "2.3";
  root.append_attribute("frameRate") = kFrameRate;
  root.append_attribute("name") = name.c_str();
  for (const ArmatureDef& armature : armatures) writeArmature(root, armature);
}

void writeAtlasXml(pugi::xml_document& document, const std::string& name,
                   const std::vector<AtlasRegion>& regions) {
  pugi::xml_node root = document.append_child("TextureAtlas");
  root.append_attribute("name") = name.c_str();
  for (const AtlasRegion& region : regions) {
    pugi::xml_node sub = root.append_child("SubTexture");
    // This name must equal the display name in the skeleton. Both come from the picture's name,
    // since textureOf matches a part to its picture by it.
    sub.append_attribute("name") = region.name.c_str();
    sub.append_attribute("x") = region.x;
    sub.append_attribute("y") = region.y;
    sub.append_attribute("width") = region.width;
    sub.append_attribute("height") = region.height;
  }
}

}  // namespace assetgen::skeleton
