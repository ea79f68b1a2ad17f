/*
 * Turns pictures into packed PNG pages with matching XML, and reads such XML back. Writing
 * validates the pictures, renders each alone, cuts it to the part to store, packs the cut sizes
 * and pastes the pieces where the packer put them. Pieces, sizes and packer indices share one
 * numbering, which ties a position back to its picture. Reading fills the same region type that
 * writing starts from.
 */
#include "core/Atlas.h"

#include <pugixml.hpp>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>

#include "core/Files.h"
#include "core/PictureSurface.h"
#include "core/RectPacker.h"

namespace assetgen {

namespace {

using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// A picture drawn alone and the part of it its page stores.
struct Piece {
  // Points into the caller's list, which must outlive the piece.
  const Picture* picture;
  Surface pixels;
  PixelBox kept;
};

Piece cut(const Picture& picture) {
  Surface pixels = renderPicture(picture);
  const PixelBox kept = picture.trim ? visibleBounds(pixels.get(), kTrimMargin)
                                     : PixelBox{0, 0, picture.width, picture.height};
  return {&picture, std::move(pixels), kept};
}

void paste(cairo_t* cr, const Piece& piece, const PackedRect& at) {
  cairo_save(cr);
  // SOURCE copies colour and alpha as they are instead of blending them with the page.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  // Shifts the whole picture so that its kept corner lands on the packed position: kept.x 9 placed
  // at x 100 puts the origin at 91. The rectangle then limits the copy to the kept box.
  cairo_set_source_surface(cr, piece.pixels.get(), at.x - piece.kept.x, at.y - piece.kept.y);
  cairo_rectangle(cr, at.x, at.y, piece.kept.width, piece.kept.height);
  cairo_fill(cr);
  cairo_restore(cr);
}

AtlasRegion regionOf(const Piece& piece, const PackedRect& at) {
  const Picture& picture = *piece.picture;
  AtlasRegion region{picture.name, at.x, at.y, piece.kept.width, piece.kept.height};
  // A frame is set only when something was cut. A 50x40 picture kept as 32x30 from (9, 4) gets the
  // frame -9, -4, 50, 40; an uncut one leaves the sizes at 0, which trimmed() reads as whole.
  if (region.width != picture.width || region.height != picture.height) {
    region.frameX = -piece.kept.x;
    region.frameY = -piece.kept.y;
    region.frameWidth = picture.width;
    region.frameHeight = picture.height;
  }
  return region;
}

// Runs before rendering, so a bad list throws before a file is written. The atlas name only labels
// the messages.
void checkPictures(const std::string& atlas, const std::vector<Picture>& pictures) {
  std::set<std::string> names;
  for (const Picture& picture : pictures) {
    if (picture.name.empty()) throw std::runtime_error(atlas + ": a picture has no name");
    if (!names.insert(picture.name).second) {
      throw std::runtime_error(atlas + ": duplicate picture name " + picture.name);
    }
    if (picture.width <= 0 || picture.height <= 0 || !picture.draw) {
      throw std::runtime_error(atlas + ": picture " + picture.name + " is empty");
    }
  }
}

// Works in one pass over the input, so the ampersands it adds are not escaped again.
std::string escapeAttribute(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The first page keeps the atlas's own name, which the game tests to tell whether a set is loaded.
std::string pageName(const std::string& atlas, size_t page) {
  // The suffix counts from 1: page 0 of ui is ui, page 1 is ui_2.
  return page == 0 ? atlas : atlas + "_" + std::to_string(page + 1);
}

}  // namespace

std::string atlasXml(const std::string& imagePath, const std::vector<AtlasRegion>& regions) {
  std::ostringstream xml;
  xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<TextureAtlas imagePath=\"" << escapeAttribute(imagePath) << "\">\n";
  for (const AtlasRegion& r : regions) {
    xml << "  <SubTexture name=\"" << escapeAttribute(r.name) << "\" x=\"" << r.x << "\" y=\""
        << r.y << "\" width=\"" << r.width << "\" height=\"" << r.height << "\"";
    if (r.trimmed()) {
      xml << " frameX=\"" << r.frameX << "\" frameY=\"" << r.frameY << "\" frameWidth=\""
          << r.frameWidth << "\" frameHeight=\"" << r.frameHeight << "\"";
    }
    xml << "/>\n";
  }
  xml << "</TextureAtlas>\n";
  return xml.str();
}

std::vector<AtlasFile> writeAtlas(const std::filesystem::path& outDir, const std::string& folder,
                                  const std::string& atlas, const std::vector<Picture>& pictures,
                                  int maxSize) {
  checkPictures(atlas, pictures);
  std::vector<Piece> pieces;
  std::vector<RectPacker::Size> sizes;
  for (const Picture& picture : pictures) {
    pieces.push_back(cut(picture));
    sizes.push_back({pieces.back().kept.width, pieces.back().kept.height});
  }
  std::vector<PackedPage> pages;
  try {
    pages = RectPacker(kAtlasPadding).packPages(sizes, maxSize);
  } catch (const std::runtime_error& error) {
    throw std::runtime_error("atlas " + folder + "/" + atlas + ": " + error.what());
  }
  std::vector<AtlasFile> written;
  for (size_t p = 0; p < pages.size(); ++p) {
    const PackResult& page = pages[p].page;
    Surface surface = makeSurface(page.width, page.height);
    Context cr(cairo_create(surface.get()), cairo_destroy);
    const std::string name = pageName(atlas, p);
    AtlasFile file{name + ".png", {}};
    for (size_t i = 0; i < pages[p].indices.size(); ++i) {
      const Piece& piece = pieces[pages[p].indices[i]];
      paste(cr.get(), piece, page.positions[i]);
      file.regions.push_back(regionOf(piece, page.positions[i]));
    }
    // Pending drawing must reach the pixels before pngBytes reads them.
    cairo_surface_flush(surface.get());
    // Names are unique, so sorting gives the XML a fixed order whatever order the packer chose.
    std::sort(file.regions.begin(), file.regions.end(),
              [](const AtlasRegion& a, const AtlasRegion& b) { return a.name < b.name; });
    writeFile(outDir, folder + "/" + file.imagePath, pngBytes(surface.get()));
    writeFile(outDir, folder + "/" + name + ".xml", atlasXml(file.imagePath, file.regions));
    written.push_back(std::move(file));
  }
  // Pages a larger set left behind would load with this one.
  for (size_t p = pages.size();; ++p) {
    // remove returns false when the file is not there, which ends the loop at the first unused
    // number. If ui_2 and ui_3 remain and one page was written, p = 1 and 2 delete them and p = 3
    // stops.
    const auto stale = outDir / folder / pageName(atlas, p);
    if (!std::filesystem::remove(stale.string() + ".xml")) break;
    std::filesystem::remove(stale.string() + ".png");
  }
  return written;
}

AtlasFile readAtlas(const std::filesystem::path& xmlPath) {
  pugi::xml_document document;
  const std::string text = readFile(xmlPath);
  if (!document.load_string(text.c_str())) {
    throw std::runtime_error(xmlPath.string() + " is not well-formed XML");
  }
  const pugi::xml_node root = document.child("TextureAtlas");
  if (!root) throw std::runtime_error(xmlPath.string() + " has no TextureAtlas root");
  AtlasFile file{root.attribute("imagePath").as_string(), {}};
  for (const pugi::xml_node sub : root.children("SubTexture")) {
    // pugixml yields 0, false or an empty string for a missing attribute, so an incomplete region
    // does not throw here and callers must test the ranges. The values below follow the field
    // order of AtlasRegion.
    const auto number = [&sub](const char* attribute) { return sub.attribute(attribute).as_int(); };
    file.regions.push_back({sub.attribute("name").as_string(), number("x"), number("y"),
                            number("width"), number("height"), number("frameX"), number("frameY"),
                            number("frameWidth"), number("frameHeight"),
                            sub.attribute("rotated").as_bool()});
  }
  return file;
}

// Encodes the picture at full size: the trim setting is not applied here. The picture's own name
// takes the place of the atlas name in error messages.
std::vector<uint8_t> pictureToPng(const Picture& picture) {
  checkPictures(picture.name, {picture});
  return pngBytes(renderPicture(picture).get());
}

}  // namespace assetgen
