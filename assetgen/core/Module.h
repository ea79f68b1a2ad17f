#pragma once

#include <filesystem>
#include <functional>

namespace assetgen {

struct ModuleContext {
  std::filesystem::path outDir;       // the application resource folder
  std::filesystem::path manifestDir;  // the repository's assets/ folder
};

// The main() of every module: `assetgen_<name> <outDir> <manifestDir>`. Runs `body`, reports any
// exception as "<program>: <message>" on stderr and turns it into exit status 1.
int runModule(int argc, char** argv, const std::function<void(const ModuleContext&)>& body);

}  // namespace assetgen
