/*
 * Generates the menu and common atlases and the embedded PNG files. Each manifest is read, its
 * entries are bound to drawing functions from the one shape registry, and the resulting pictures
 * are packed atlas by atlas or, for the embedded ones, written as single files.
 */
#include "art/ManifestPictures.h"
#include "core/Atlas.h"
#include "core/Files.h"
#include "core/Module.h"

namespace {

using namespace assetgen;

struct AtlasSet {
  const char* manifest;
  const char* folder;
  const char* defaultAtlas;
};

// The compiled-in pictures go beside the resource folder, named after their key with the "_ext"
// suffix turned into ".ext" (face_png -> face.png), for the game's build to embed.
void writeEmbedded(const ModuleContext& context, const art::ShapeRegistry& shapes) {
  const Manifest manifest = Manifest::read(context.manifestDir / "art-embedded.txt");
  // The atlas name is not used here: pictures of all groups land in the same folder.
  for (const auto& [atlas, pictures] : art::picturesByAtlas(manifest, shapes, "")) {
    for (const Picture& picture : pictures) {
      std::string file = picture.name;
      // Only the last underscore becomes the dot: big_face_png gives big_face.png. The name must
      // contain one, since rfind would otherwise return npos, which is no valid index.
      file[file.rfind('_')] = '.';
      writeFile(context.outDir.parent_path() / "embedded", file, pictureToPng(picture));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  return runModule(argc, argv, [](const ModuleContext& context) {
    const art::ShapeRegistry& shapes = art::ShapeRegistry::all();
    for (const AtlasSet& set :
         {AtlasSet{"art-menu.txt", "assets/textures/1x/menu", "children_backs"},
          AtlasSet{"art-common.txt", "assets/textures/1x/common", "tools"}}) {
      const Manifest manifest = Manifest::read(context.manifestDir / set.manifest);
      for (const auto& [atlas, pictures] :
           art::picturesByAtlas(manifest, shapes, set.defaultAtlas)) {
        writeAtlas(context.outDir, set.folder, atlas, pictures, 2048);
      }
    }
    writeEmbedded(context, shapes);
  });
}
