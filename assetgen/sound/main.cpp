#include "core/Module.h"
#include "sound/SoundBank.h"

// Every sound of the game as mp3.
int main(int argc, char** argv) {
  return assetgen::runModule(argc, argv, [](const assetgen::ModuleContext& context) {
    using assetgen::sound::SoundBank;
    SoundBank::write(context.outDir, SoundBank::catalogue());
  });
}
