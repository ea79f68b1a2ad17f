/*
 * Builds one Picture for a plain manifest entry, or one for each frame of a sequence, and collects
 * them in manifest order under their atlas name. Nothing is drawn here: a Picture carries a
 * function that calls the registered shape later.
 */
#include "art/ManifestPictures.h"

namespace assetgen::art {

namespace {

std::string frameName(const std::string& prefix, int number, int digits) {
  std::string text = std::to_string(number);
  // 7 with 4 digits becomes 0007; a number that is already longer stays whole.
  if (int(text.size()) < digits) text.insert(0, digits - text.size(), '0');
  return prefix + text;
}

Picture picture(const ManifestEntry& entry, const ShapeFn& shape, std::string name, int frame,
                int frames) {
  // The function keeps references to the entry and the shape, so the manifest and the registry
  // must outlive the pictures.
  return {std::move(name), entry.integer("w"), entry.integer("h"),
          [&entry, &shape, frame, frames](cairo_t* cr, int w, int h) {
            shape(ShapeArgs{cr, double(w), double(h), entry, frame, frames});
          },
          entry.integer("trim", 1) != 0};
}

}  // namespace

std::map<std::string, std::vector<Picture>> picturesByAtlas(const Manifest& manifest,
                                                            const ShapeRegistry& shapes,
                                                            const std::string& defaultAtlas) {
  std::map<std::string, std::vector<Picture>> atlases;
  for (const ManifestEntry& entry : manifest.entries()) {
    const ShapeFn& shape = shapes.get(entry.text("shape"));
    std::vector<Picture>& pictures = atlases[entry.text("atlas", defaultAtlas)];
    const int frames = entry.integer("frames", 0);
    if (frames == 0) {
      pictures.push_back(picture(entry, shape, entry.name(), 0, 1));
      continue;
    }
    for (int i = 0; i < frames; ++i) {
      // Names count from 1 but the frame index from 0. With frames=1 the name still gets a number.
      pictures.push_back(picture(
          entry, shape, frameName(entry.name(), i + 1, entry.integer("digits", 4)), i, frames));
    }
  }
  return atlases;
}

}  // namespace assetgen::art
