/*
 * Packs a menu atlas in which each manifest entry becomes the same vertical blue-to-teal gradient;
 * only the entry's name and size are read, not its shape.
 */
#include "core/Atlas.h"
#include "core/Draw.h"
#include "core/Manifest.h"
#include "core/Module.h"
#include "core/Palette.h"

namespace {

using namespace assetgen;

void drawBackground(cairo_t* cr, int w, int h) {
  cairo_rectangle(cr, 0, 0, w, h);
  draw::fillGradient(cr, palette::kBlue.lighter(0.6), palette::kTeal.lighter(0.4), 0, h, 0);
}

}  // namespace

int main(int argc, char** argv) {
  return runModule(argc, argv, [](const ModuleContext& context) {
    const Manifest manifest = Manifest::read(context.manifestDir / "art-menu.txt");
    std::vector<Picture> pictures;
    for (const ManifestEntry& entry : manifest.entries()) {
      pictures.push_back({entry.name(), entry.integer("w"), entry.integer("h"), drawBackground});
    }
    // ArtMain.cpp uses this same folder and default atlas name for art-menu.txt, so both programs
    // target the same atlas.
    writeAtlas(context.outDir, "assets/textures/1x/menu", "children_backs", pictures, 2048);
  });
}
