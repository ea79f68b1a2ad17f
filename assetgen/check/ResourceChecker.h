#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "check/Inventory.h"
#include "core/Atlas.h"

namespace assetgen::check {

// Checks a generated resource folder the way the game loads it: the files of each loaded folder,
// the atlases (image name, page size within the limit, unrotated regions inside the page and
// apart by the padding, frames of trimmed regions that hold them), region names unique within
// each load group (menu; common plus one character folder), and every inventory name and frame
// sequence present where the game looks for it.
class ResourceChecker {
 public:
  explicit ResourceChecker(std::filesystem::path outDir);

  // Every problem found, one message each; empty when the folder is fine.
  std::vector<std::string> check(const Inventory& inventory);

 private:
  // Region names of one load group, with the atlas each came from.
  using Group = std::multimap<std::string, std::string>;

  void scanLoadedFiles();
  void scanTextureFolder(const std::filesystem::path& folder);
  void scanAtlas(const std::string& folder, const std::filesystem::path& xmlPath);
  void checkRegion(const std::string& where, const AtlasRegion& region, int pageWidth,
                   int pageHeight);
  void checkSpacing(const std::string& where, const std::vector<AtlasRegion>& regions);
  void checkGroups();
  void checkName(const Inventory::Name& name);
  void checkSequence(const Inventory::Sequence& sequence);
  std::vector<std::pair<std::string, const Group*>> groupsOf(const std::string& set,
                                                             const std::string& where);
  void problem(const std::string& message) { problems_.push_back(message); }

  std::filesystem::path outDir_;
  std::map<std::string, Group> folders_;  // texture folder -> its regions
  std::map<std::string, Group> groups_;   // "menu", "child1"... -> regions loaded together
  Group sounds_;
  Group fonts_;
  std::vector<std::string> problems_;
};

}  // namespace assetgen::check
