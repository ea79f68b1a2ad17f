/*
 * Turns the drawn armatures into one package file and a review sheet. The manifest is read first
 * and its names are compared with the definitions; then the textures are packed, the skeleton and
 * atlas documents written, and all three joined into the package. The package is read back and
 * played before it is saved, so a failed check that throws leaves no new exp.png. The texture list
 * points into the armature vector, which must stay alive and unchanged meanwhile.
 */
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "core/Atlas.h"
#include "core/Files.h"
#include "core/Manifest.h"
#include "core/Module.h"
#include "core/RectPacker.h"
#include "skeleton/Armatures.h"
#include "skeleton/Package.h"
#include "skeleton/PlaybackCheck.h"
#include "skeleton/PoseSheet.h"
#include "skeleton/SkeletonXml.h"

// assetgen_skeleton <outDir> <manifestDir>: the skeleton package assets/swf/exp.png from our own
// armatures, checked through the game's reader, plus a sheet of their poses for review.
namespace {

using namespace assetgen;
using namespace assetgen::skeleton;
namespace fs = std::filesystem;

// Names the skeleton, the atlas and the page picture alike; the output path in main is spelled out
// separately.
constexpr const char* kPackageName = "exp";
constexpr int kMaxAtlasSize = 2048;

// assets/skeleton-armatures.txt: "<armature> clips=<a,b,...> loop=<n>".
std::vector<RequiredArmature> requiredArmatures(const fs::path& manifestDir) {
  const Manifest manifest = Manifest::read(manifestDir / "skeleton-armatures.txt");
  std::vector<RequiredArmature> required;
  for (const ManifestEntry& entry : manifest.entries()) {
    RequiredArmature armature{entry.name(), {}, entry.integer("loop")};
    std::stringstream clips(entry.text("clips"));
    // "emo1,emo2" gives two names and an empty text none, but a doubled comma gives an empty clip
    // name, which the definition check would then look for.
    for (std::string clip; std::getline(clips, clip, ',');) armature.clips.push_back(clip);
    required.push_back(armature);
  }
  return required;
}

// All textures of all armatures, each region name once.
std::vector<const Texture*> uniqueTextures(const std::vector<ArmatureDef>& armatures) {
  std::vector<const Texture*> textures;
  std::set<std::string> seen;
  for (const ArmatureDef& armature : armatures) {
    for (const Texture& texture : armature.textures) {
      // The set spans all armatures, so a name listed twice within one armature is refused too.
      // Parts may still share a picture, as the two lungs do, because it is listed only once.
      if (!seen.insert(texture.picture.name).second)
        throw std::runtime_error("skeleton texture " + texture.picture.name +
                                 " belongs to two armatures");
      textures.push_back(&texture);
    }
  }
  return textures;
}

// Packs the textures into one page: its PNG bytes and the regions.
std::vector<uint8_t> packAtlas(const std::vector<const Texture*>& textures,
                               std::vector<AtlasRegion>& regions) {
  std::vector<RectPacker::Size> sizes;
  for (const Texture* t : textures) sizes.push_back({t->picture.width, t->picture.height});
  // Positions come back in the order of the sizes, so index i means the same texture in sizes,
  // positions and regions. The regions vector must arrive empty, since the drawing below also
  // reads it by that index.
  const PackResult packed = RectPacker(kAtlasPadding).pack(sizes, kMaxAtlasSize);
  for (size_t i = 0; i < textures.size(); ++i) {
    const Picture& p = textures[i]->picture;
    regions.push_back({p.name, packed.positions[i].x, packed.positions[i].y, p.width, p.height});
  }
  const Picture page{kPackageName, packed.width, packed.height,
                     [&textures, &regions](cairo_t* cr, int, int) {
                       for (size_t i = 0; i < textures.size(); ++i) {
                         const AtlasRegion& r = regions[i];
                         cairo_save(cr);
                         cairo_translate(cr, r.x, r.y);
                         // Clipping to the region keeps a picture that draws past its edge out of
                         // its neighbours.
                         cairo_rectangle(cr, 0, 0, r.width, r.height);
                         cairo_clip(cr);
                         textures[i]->picture.draw(cr, r.width, r.height);
                         cairo_restore(cr);
                       }
                     }};
  return pictureToPng(page);
}

// Every required armature and clip defined here, with the play count the game needs.
void checkDefinitions(const std::vector<ArmatureDef>& armatures,
                      const std::vector<RequiredArmature>& required) {
  // Points into the armature vector; if two armatures share a name, the later one is the one
  // checked.
  std::map<std::string, const ArmatureDef*> byName;
  for (const ArmatureDef& a : armatures) byName[a.name] = &a;
  for (const RequiredArmature& want : required) {
    auto it = byName.find(want.name);
    if (it == byName.end()) throw std::runtime_error("no armature " + want.name + " is drawn");
    for (const std::string& clipName : want.clips) {
      bool found = false;
      for (const Clip& clip : it->second->clips) found = found || clip.name == clipName;
      if (!found) throw std::runtime_error("armature " + want.name + " lacks clip " + clipName);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  return runModule(argc, argv, [](const ModuleContext& context) {
    const std::vector<RequiredArmature> required = requiredArmatures(context.manifestDir);
    const std::vector<ArmatureDef> armatures = allArmatures();
    checkDefinitions(armatures, required);
    std::vector<AtlasRegion> regions;
    // Must run before writeAtlasXml, as it fills the regions that call writes out.
    const std::vector<uint8_t> png = packAtlas(uniqueTextures(armatures), regions);
    pugi::xml_document skeleton;
    writeSkeletonXml(skeleton, kPackageName, armatures);
    pugi::xml_document atlas;
    writeAtlasXml(atlas, kPackageName, regions);
    const std::vector<uint8_t> package = writePackage(skeleton, atlas, png);
    checkPlayback(checkPackage(package, required), required);
    writeFile(context.outDir, "assets/swf/exp.png", package);
    // The path is resolved first so that the two parent steps climb real directories:
    // /work/build/gen leads to /work/assetgen-sheets, outside the output directory.
    const fs::path review =
        fs::weakly_canonical(context.outDir).parent_path().parent_path() / "assetgen-sheets";
    writePoseSheet(review / "skeleton_poses.png", armatures);
  });
}
