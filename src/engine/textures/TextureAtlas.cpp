/*
 * Keeps two maps from name to rectangle, one for regions and one for frames, and builds
 * sub-textures of the atlas texture from them on request. Atlas XML is parsed once, in
 * `initObject`, and each element ends in `addRegion`, the same entry point callers use. Prefix
 * lookups go through `getNames` for the matching names and their order, then through `getTexture`
 * for each name. The textures handed out do not own the atlas texture, so it has to outlive their
 * use.
 */
#include "engine/textures/TextureAtlas.h"

#include <algorithm>
#include <cctype>

#include "runtime/core/Conversions.h"
#include "runtime/core/Error.h"
#include "runtime/formats/XMLList.h"

namespace engine::textures {

using platform::geom::Rectangle;
using runtime::Ref;

RUNTIME_DEFINE_CLASS(TextureAtlas, "engine.textures::TextureAtlas",
                     c.accessor("texture", &TextureAtlas::texture))

namespace {

// Scratch shared by all atlases for `getTextures`; empty between calls.
std::vector<std::string>& sharedNames() {
  static std::vector<std::string> names;
  return names;
}

bool lessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The casts matter because `tolower` is undefined for negative values, which a plain char
    // above 127 can be.
    return std::tolower(static_cast<unsigned char>(x)) <
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

TextureAtlas::TextureAtlas(Ref<Texture> texture, Ref<runtime::XML> atlasXml)
    : atlasTexture_(std::move(texture)), pendingXml_(std::move(atlasXml)) {}

void TextureAtlas::initObject() {
  if (!pendingXml_) return;
  // Moving the reference out lets the XML be released after parsing instead of living as long as
  // the atlas.
  const Ref<runtime::XML> xml = std::move(pendingXml_);
  parseAtlasXml(*xml);
}

void TextureAtlas::dispose() {
  // Textures handed out earlier draw from this same GPU texture, so they are unusable afterwards
  // too.
  if (atlasTexture_) atlasTexture_->dispose();
}

void TextureAtlas::parseAtlasXml(const runtime::XML& atlasXml) {
  if (!atlasTexture_) runtime::throwNullReference();
  const double scale = atlasTexture_->scale();
  const Ref<runtime::XMLList> subTextures = atlasXml.elements("SubTexture");
  for (uint32_t i = 0; i < subTextures->length(); ++i) {
    const runtime::XML& element = *subTextures->at(i);
    // The XML holds pixels while regions are in points: x="128" at scale 2 becomes 64.
    auto number = [&](const char* attribute) {
      return runtime::parseFloat(element.attribute(attribute)) / scale;
    };
    auto region =
        runtime::make<Rectangle>(number("x"), number("y"), number("width"), number("height"));
    const double frameWidth = number("frameWidth"), frameHeight = number("frameHeight");
    Ref<Rectangle> frame;
    // A zero, negative or NaN size fails this test, and the region is then stored without a frame.
    if (frameWidth > 0 && frameHeight > 0) {
      frame = runtime::make<Rectangle>(number("frameX"), number("frameY"), frameWidth, frameHeight);
    }
    addRegion(element.attribute("name"), region, frame);
  }
}

Ref<Texture> TextureAtlas::getTexture(const std::string& name) {
  const auto region = textureRegions_.find(name);
  // Checked here because `getFrame` returns null both for an unknown name and for a region without
  // a frame.
  if (region == textureRegions_.end()) return nullptr;
  return Texture::fromTexture(atlasTexture_, region->second, getFrame(name));
}

std::vector<Ref<Texture>>& TextureAtlas::getTextures(const std::string& prefix,
                                                     std::vector<Ref<Texture>>& result) {
  // The list has to start empty: `getNames` appends to it, so leftovers would be returned as extra
  // textures.
  std::vector<std::string>& names = sharedNames();
  // Emptied however the loop ends, so the scratch list is empty between calls.
  struct Clear {
    std::vector<std::string>& list;
    ~Clear() { list.clear(); }
  } clear{names};
  for (const std::string& name : getNames(prefix, names)) result.push_back(getTexture(name));
  return result;
}

std::vector<Ref<Texture>> TextureAtlas::getTextures(const std::string& prefix) {
  std::vector<Ref<Texture>> result;
  getTextures(prefix, result);
  return result;
}

std::vector<std::string>& TextureAtlas::getNames(const std::string& prefix,
                                                 std::vector<std::string>& result) {
  for (const auto& entry : textureRegions_) {
    if (entry.first.starts_with(prefix)) result.push_back(entry.first);
  }
  // The map has no useful order, so this sort sets the sequence, for example of animation frames.
  // It compares character by character: "walk_10" comes before "walk_2", but "walk_02" before
  // "walk_10".
  std::stable_sort(result.begin(), result.end(), lessIgnoringCase);
  return result;
}

std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) {
  std::vector<std::string> result;
  getNames(prefix, result);
  return result;
}

Ref<Rectangle> TextureAtlas::getRegion(const std::string& name) const {
  const auto it = textureRegions_.find(name);
  return it == textureRegions_.end() ? nullptr : it->second;
}

// The rectangle returned is also the one held by textures already made for this name, so changing
// it affects them as well.
Ref<Rectangle> TextureAtlas::getFrame(const std::string& name) const {
  const auto it = textureFrames_.find(name);
  return it == textureFrames_.end() ? nullptr : it->second;
}

void TextureAtlas::addRegion(const std::string& name, const Ref<Rectangle>& region,
                             const Ref<Rectangle>& frame) {
  // A name added again replaces its region, and its old frame even when the new frame is null.
  textureRegions_[name] = region;
  textureFrames_[name] = frame;
}

// An unknown name is ignored; textures already handed out keep their own clipping and stay valid.
void TextureAtlas::removeRegion(const std::string& name) {
  textureRegions_.erase(name);
  textureFrames_.erase(name);
}

}  // namespace engine::textures
