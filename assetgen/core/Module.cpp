/*
 * Wraps a module body in a fixed command line of exactly two arguments. A wrong count prints the
 * usage and returns 2, distinct from the 1 of a failed body.
 */
#include "core/Module.h"

#include <exception>
#include <iostream>

namespace assetgen {

int runModule(int argc, char** argv, const std::function<void(const ModuleContext&)>& body) {
  const char* program = argc > 0 ? argv[0] : "assetgen";
  if (argc != 3) {
    std::cerr << "usage: " << program << " <outDir> <manifestDir>\n";
    return 2;
  }
  try {
    body(ModuleContext{argv[1], argv[2]});
    return 0;
  } catch (const std::exception& error) {
    std::cerr << program << ": " << error.what() << "\n";
    return 1;
  }
}

}  // namespace assetgen
