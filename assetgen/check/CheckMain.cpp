/*
 * Runs the asset check as a command-line tool and reports through its exit code: 0 for success, 1
 * for problems found or an exception, 2 for wrong arguments. Messages go to stderr, and sheets are
 * drawn only once the check has found no problems.
 */
#include <filesystem>
#include <iostream>

#include "check/AssemblySheet.h"
#include "check/ContactSheet.h"
#include "check/Inventory.h"
#include "check/ResourceChecker.h"

// assetgen_check <outDir> <manifestDir> [<sheetDir>]: checks the generated resource folder against
// the inventory, then, given a sheet folder, writes a contact sheet per atlas and the assembled
// tools for review.
int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: assetgen_check <outDir> <manifestDir> [<sheetDir>]\n";
    return 2;
  }
  const fs::path outDir = argv[1], manifestDir = argv[2], sheetDir = argc == 4 ? argv[3] : "";
  try {
    const auto inventory = assetgen::check::Inventory::readFolder(manifestDir);
    const auto problems = assetgen::check::ResourceChecker(outDir).check(inventory);
    for (const std::string& problem : problems) std::cerr << "asset check: " << problem << "\n";
    if (!problems.empty()) {
      std::cerr << "asset check failed: " << problems.size() << " problem(s)\n";
      return 1;
    }
    const fs::path textures = outDir / "assets/textures/1x";
    // The sheets are optional: without a sheet folder or a texture folder the passed check is
    // already the full result.
    if (sheetDir.empty() || !fs::is_directory(textures)) return 0;
    for (const auto& entry : fs::recursive_directory_iterator(textures)) {
      if (entry.path().extension() != ".xml") continue;
      const std::string folder = entry.path().parent_path().filename().string();
      // The folder name goes in front so that atlases with the same file name in different folders
      // get separate sheets: common/a.xml becomes common_a.png.
      assetgen::check::writeContactSheet(
          entry.path(), sheetDir / (folder + "_" + entry.path().stem().string() + ".png"));
    }
    const fs::path assemblies = manifestDir / "review-assemblies.txt";
    if (fs::exists(assemblies)) {
      // Assemblies can name only regions whose atlas lies directly in the common folder, since
      // that folder is not searched recursively.
      assetgen::check::writeAssemblySheet(textures / "common", assetgen::Manifest::read(assemblies),
                                          sheetDir / "common_assemblies.png");
    }
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "asset check: " << error.what() << "\n";
    return 1;
  }
}
