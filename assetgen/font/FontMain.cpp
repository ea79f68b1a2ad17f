/*
 * Builds one LcdFont and writes both its page image and its XML, so the glyph rectangles in the
 * XML match the pixels in the PNG.
 */
#include "core/Atlas.h"
#include "core/Files.h"
#include "core/Module.h"
#include "font/LcdFont.h"

// The bitmap font the thermometer's display uses: assets/fonts/1x/LCD.fnt + LCD.png.
int main(int argc, char** argv) {
  return assetgen::runModule(argc, argv, [](const assetgen::ModuleContext& context) {
    const assetgen::font::LcdFont font;
    assetgen::writeFile(context.outDir, "assets/fonts/1x/LCD.png",
                        assetgen::pictureToPng(font.page()));
    assetgen::writeFile(context.outDir, "assets/fonts/1x/LCD.fnt", font.xml());
  });
}
