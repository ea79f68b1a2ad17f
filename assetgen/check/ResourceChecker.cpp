/*
 * Scans a generated folder into maps of sound, font and region names, then tests the inventory
 * against them. The scans must come first: the load groups are built from the regions found per
 * folder, and names and sequences are looked up in the finished maps, except the file set, which
 * is looked up on disk. Findings are collected as messages instead of thrown, so one bad atlas
 * does not hide the rest. Nothing is cleared between calls, so one object serves one call of
 * check.
 */
#include "check/ResourceChecker.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>

#include "core/Atlas.h"

namespace assetgen::check {

namespace fs = std::filesystem;

namespace {

const char* const kTextures = "assets/textures/1x";
const char* const kAudio = "assets/audio";
const char* const kFonts = "assets/fonts/1x";

// The asset name the game derives from a file name: no folders, no last extension of 1-4 word
// characters, "%20" read as a blank. Empty when the game could not name the file.
std::string assetName(const fs::path& file) {
  // The group is greedy, so just the last extension is cut: a.b%20c.png gives "a.b c".
  static const std::regex pattern(R"(^(.+)\.\w{1,4}$)");
  std::smatch match;
  const std::string name = file.filename().string();
  if (!std::regex_match(name, match, pattern)) return {};
  std::string result = match[1];
  for (size_t at; (at = result.find("%20")) != std::string::npos;) result.replace(at, 3, " ");
  return result;
}

// The cast matters because tolower is undefined for negative char values. Names that differ only
// in case compare as equal here.
bool lessIgnoringCase(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) <
           std::tolower(static_cast<unsigned char>(y));
  });
}

int atlasLimit(const std::string& folder) {
  return folder.starts_with("child") ? 4096 : 2048;
}

std::string joinNames(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : " ") + name;
  return text.empty() ? "(none)" : text;
}

}  // namespace

ResourceChecker::ResourceChecker(fs::path outDir) : outDir_(std::move(outDir)) {}

std::vector<std::string> ResourceChecker::check(const Inventory& inventory) {
  scanLoadedFiles();
  checkGroups();
  for (const Inventory::Name& name : inventory.names()) checkName(name);
  for (const Inventory::Sequence& sequence : inventory.sequences()) checkSequence(sequence);
  return problems_;
}

void ResourceChecker::scanLoadedFiles() {
  const std::map<std::string, std::set<std::string>> allowed{
      {kAudio, {".mp3"}}, {kFonts, {".fnt", ".png"}}, {kTextures, {".png", ".xml"}}};
  for (const auto& [folder, extensions] : allowed) {
    // An absent folder is no problem by itself; inventory entries that need it are reported later.
    if (!fs::is_directory(outDir_ / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(outDir_ / folder)) {
      if (!entry.is_regular_file() || entry.path().filename().string().starts_with(".")) continue;
      const std::string relative = fs::relative(entry.path(), outDir_).string();
      if (assetName(entry.path()).empty() || !extensions.count(entry.path().extension())) {
        problem(relative + ": no file of this kind may be in " + folder);
      } else if (folder == kAudio) {
        sounds_.emplace(assetName(entry.path()), relative);
      } else if (folder == kFonts && entry.path().extension() == ".fnt") {
        fonts_.emplace(assetName(entry.path()), relative);
      }
    }
  }
  if (!fs::is_directory(outDir_ / kTextures)) return;
  for (const auto& entry : fs::directory_iterator(outDir_ / kTextures)) {
    if (entry.is_directory()) scanTextureFolder(entry.path());
  }
}

void ResourceChecker::scanTextureFolder(const fs::path& folder) {
  const std::string name = folder.filename().string();
  // Creates the entry even when the folder holds no atlas, so checkGroups still sees the folder
  // and the names expected in it count as missing.
  folders_[name];
  std::set<fs::path> images, atlasImages;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    if (entry.path().extension() == ".png") images.insert(entry.path());
    if (entry.path().extension() != ".xml") continue;
    scanAtlas(name, entry.path());
    // Recorded even when scanAtlas rejected the XML, so the page of a broken atlas is not also
    // called loose.
    atlasImages.insert(entry.path().parent_path() / (entry.path().stem().string() + ".png"));
  }
  for (const fs::path& image : images) {
    if (!atlasImages.count(image)) {
      problem(fs::relative(image, outDir_).string() + ": loose picture, not an atlas page");
    }
  }
  const size_t atlases = atlasImages.size();
  if ((name == "menu" || name.starts_with("child")) && atlases != 1) {
    problem(std::string(kTextures) + "/" + name + " must hold exactly one atlas, holds " +
            std::to_string(atlases));
  }
}

void ResourceChecker::scanAtlas(const std::string& folder, const fs::path& xmlPath) {
  const std::string where = fs::relative(xmlPath, outDir_).string();
  AtlasFile atlas;
  try {
    atlas = readAtlas(xmlPath);
  } catch (const std::exception& error) {
    problem(error.what());
    return;
  }
  const std::string image = xmlPath.stem().string() + ".png";
  if (atlas.imagePath != image) {
    problem(where + ": imagePath \"" + atlas.imagePath + "\" must be \"" + image + "\"");
  }
  // On failure cairo returns an error surface of size 0, not null, so the calls below need no null
  // test. Size and status must be read before the surface is destroyed.
  cairo_surface_t* page =
      cairo_image_surface_create_from_png((xmlPath.parent_path() / image).c_str());
  const int width = cairo_image_surface_get_width(page);
  const int height = cairo_image_surface_get_height(page);
  const bool readable = cairo_surface_status(page) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(page);
  if (!readable) {
    problem(where + ": its page " + image + " is missing or not a PNG");
    return;
  }
  const int limit = atlasLimit(folder);
  if (width > limit || height > limit) {
    problem(where + ": page is " + std::to_string(width) + "x" + std::to_string(height) +
            ", larger than " + std::to_string(limit) + " a side");
  }
  checkSpacing(where, atlas.regions);
  for (const AtlasRegion& r : atlas.regions) {
    checkRegion(where, r, width, height);
    // Kept even when checkRegion complained, so a misplaced region is not reported as missing too.
    folders_[folder].emplace(r.name, where);
  }
}

// What the engine draws right: an unrotated region inside its page, and a frame (when trimmed)
// that holds the region, with both of its sizes given.
void ResourceChecker::checkRegion(const std::string& where, const AtlasRegion& r, int pageWidth,
                                  int pageHeight) {
  const std::string region = where + ": region " + r.name;
  if (r.rotated) problem(region + " is rotated, which the game cannot draw");
  if (r.width <= 0 || r.height <= 0 || r.x < 0 || r.y < 0 || r.x + r.width > pageWidth ||
      r.y + r.height > pageHeight) {
    problem(region + " lies outside its page");
  }
  if (!r.trimmed()) return;
  // trimmed() holds when just one frame size is set, so both are tested. A region 32 wide with
  // frameX -9 reaches 41, which fits a frame of 50 but not one of 40.
  if (r.frameWidth <= 0 || r.frameHeight <= 0 || r.offsetX() < 0 || r.offsetY() < 0 ||
      r.offsetX() + r.width > r.frameWidth || r.offsetY() + r.height > r.frameHeight) {
    problem(region + " does not lie inside its frame");
  }
}

// Regions keep the atlas padding between them, or bilinear sampling bleeds one into the next.
void ResourceChecker::checkSpacing(const std::string& where,
                                   const std::vector<AtlasRegion>& regions) {
  for (size_t i = 0; i < regions.size(); ++i) {
    for (size_t j = i + 1; j < regions.size(); ++j) {
      const AtlasRegion &a = regions[i], &b = regions[j];
      const int gap = kAtlasPadding;
      // A gap on one axis is enough. With a at x 0 and 10 wide, b may start at x 12; at 11 the
      // pair is reported unless the y axis separates it.
      if (a.x + a.width + gap <= b.x || b.x + b.width + gap <= a.x || a.y + a.height + gap <= b.y ||
          b.y + b.height + gap <= a.y) {
        continue;
      }
      problem(where + ": regions " + a.name + " and " + b.name + " are closer than " +
              std::to_string(gap) + " px");
    }
  }
}

void ResourceChecker::checkGroups() {
  if (folders_.count("menu")) groups_["menu"] = folders_["menu"];
  bool anyCharacter = false;
  for (const auto& [folder, regions] : folders_) {
    if (!folder.starts_with("child")) continue;
    anyCharacter = true;
    // The chained assignment copies the regions into groups_ and binds to that copy, so adding
    // common leaves folders_ unchanged for the next character.
    Group& group = groups_[folder] = regions;
    if (folders_.count("common"))
      group.insert(folders_["common"].begin(), folders_["common"].end());
  }
  // With no character folder, common forms a group of its own, so its duplicates and names are
  // still checked.
  if (!anyCharacter && folders_.count("common")) groups_["common"] = folders_["common"];
  for (const auto& [groupName, group] : groups_) {
    // upper_bound jumps past all entries of a name, so a duplicate is reported once per group
    // however many copies it has.
    for (auto it = group.begin(); it != group.end(); it = group.upper_bound(it->first)) {
      if (group.count(it->first) < 2) continue;
      std::vector<std::string> atlases;
      for (auto [a, b] = group.equal_range(it->first); a != b; ++a) atlases.push_back(a->second);
      problem("region " + it->first + " is duplicated in the " + groupName +
              " set: " + joinNames(atlases));
    }
  }
}

// The pointers lead into this object's maps and hold only while those stay unchanged. Sounds and
// fonts return their map even when it is empty, so the names asked for then count as missing.
std::vector<std::pair<std::string, const ResourceChecker::Group*>> ResourceChecker::groupsOf(
    const std::string& set, const std::string& where) {
  std::vector<std::pair<std::string, const Group*>> result;
  if (set == "audio") return {{"audio", &sounds_}};
  if (set == "fonts") return {{"fonts", &fonts_}};
  for (const auto& [name, group] : groups_) {
    // Menu entries go to the menu group alone, the rest to every other group. With child1 and
    // child2 present, a common or character name must be found in both.
    if ((set == "menu") == (name == "menu")) result.emplace_back(name, &group);
  }
  if (result.empty()) problem(where + ": nothing is generated for the " + set + " set");
  return result;
}

void ResourceChecker::checkName(const Inventory::Name& name) {
  if (name.set == "file") {
    if (!fs::is_regular_file(outDir_ / name.name)) {
      problem(name.where + ": missing file " + name.name);
    }
    return;
  }
  for (const auto& [groupName, group] : groupsOf(name.set, name.where)) {
    if (group->count(name.name) == 0) {
      problem(name.where + ": " + name.name + " is missing from the " + groupName + " set");
    }
  }
}

void ResourceChecker::checkSequence(const Inventory::Sequence& sequence) {
  for (const auto& [groupName, group] : groupsOf(sequence.set, sequence.where)) {
    std::vector<std::string> found;
    // Names sharing a prefix lie next to each other in the sorted map, so the walk can stop at the
    // first that differs.
    for (auto it = group->lower_bound(sequence.prefix);
         it != group->end() && it->first.starts_with(sequence.prefix); ++it) {
      found.push_back(it->first);
    }
    std::stable_sort(found.begin(), found.end(), lessIgnoringCase);
    // The match is exact: when walk1 and walk2 are expected, an extra walk3 fails just as a
    // missing walk2 does, and so does a duplicate, which the multimap lists twice.
    if (found != sequence.frames) {
      problem(sequence.where + ": prefix " + sequence.prefix + " in the " + groupName +
              " set gives " + joinNames(found) + ", expected " + joinNames(sequence.frames));
    }
  }
}

}  // namespace assetgen::check
