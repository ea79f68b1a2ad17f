/*
 * Turns recipes into the MP3 files the game loads. catalogue() joins the lists of all areas, and
 * write() removes leftovers from the output folder before worker threads pull recipes one by one.
 * Each recipe passes through make(), which renders, checks, cuts or trims, levels and encodes it.
 * The workers share an atomic index, the recipe list, which they only read, and one failure text
 * guarded by a mutex.
 */
#include "sound/SoundBank.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

#include "core/Files.h"
#include "sound/Loudness.h"
#include "sound/Mp3Encoder.h"

namespace assetgen::sound {

namespace {

const char* const kFolder = "assets/audio";

// A loop's last sample must lead into its first as smoothly as any two neighbours inside it.
void checkSeam(const Recipe& recipe, const Wave& wave) {
  double sum = 0;
  for (size_t i = 1; i < wave.size(); ++i) sum += std::pow(wave[i] - wave[i - 1], 2);
  const double typical = std::sqrt(sum / static_cast<double>(wave.size()));
  const double seam = std::fabs(wave[0] - wave[wave.size() - 1]);
  // The limit is six times the root mean square step, so a wave with a typical step of 0.01 may
  // jump by 0.0601. The small constant leaves room for rounding in a nearly flat loop.
  if (seam > 6 * typical + 1e-4) {
    throw std::runtime_error("loop " + recipe.name + " jumps at its seam");
  }
}

// Ringing tails fall far below hearing long before the numbers reach zero.
void trimTail(Wave& wave) {
  // A peak of 0.5 gives a floor of 0.0005. In a silent wave the floor is 0 and nothing lies below
  // it, so the length stays.
  const double floor = wave.peak() * 0.001;
  size_t end = wave.size();
  while (end > 0 && std::fabs(wave[end - 1]) < floor) --end;
  wave.truncate(static_cast<double>(end) / Wave::kRate, 0.01);
}

}  // namespace

Recipes SoundBank::catalogue() {
  Recipes all;
  for (Recipes part :
       {shellSounds(), voiceSounds(), creatureSounds(), propSounds(), toolSounds()}) {
    all.insert(all.end(), part.begin(), part.end());
  }
  std::set<std::string> names;
  for (const Recipe& r : all) {
    if (!names.insert(r.name).second) throw std::runtime_error("sound " + r.name + " made twice");
  }
  return all;
}

std::vector<uint8_t> SoundBank::make(const Recipe& recipe) {
  Rng rng(recipe.name);
  Wave wave = recipe.render(rng);
  if (wave.size() == 0) throw std::runtime_error("sound " + recipe.name + " is empty");
  // NaN compares false with everything, so checkSeam would let it through.
  if (!std::all_of(wave.samples().begin(), wave.samples().end(),
                   [](float s) { return std::isfinite(s); })) {
    throw std::runtime_error("sound " + recipe.name + " has samples that are not numbers");
  }
  if (recipe.maxSeconds > 0 && wave.seconds() > recipe.maxSeconds) {
    wave.truncate(recipe.maxSeconds, 0.04);
  }
  // Trimming a loop would move its end and could open a seam.
  if (recipe.loop) {
    checkSeam(recipe, wave);
  } else {
    trimTail(wave);
  }
  Loudness::normalise(wave, recipe.level);
  return Mp3Encoder::encode(wave);
}

void SoundBank::write(const std::filesystem::path& outDir, const Recipes& recipes) {
  const std::filesystem::path folder = outDir / kFolder;
  std::filesystem::create_directories(folder);
  // Sounds no longer in the catalogue would still be loaded by the game.
  std::set<std::string> wanted;
  for (const Recipe& r : recipes) wanted.insert(r.name + ".mp3");
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // A partial recipe list therefore deletes the sounds it leaves out.
    if (!wanted.contains(entry.path().filename().string())) std::filesystem::remove(entry.path());
  }

  std::atomic<size_t> next = 0;
  std::mutex lock;
  std::string failure;
  auto work = [&] {
    for (size_t i = next++; i < recipes.size(); i = next++) {
      try {
        writeFile(outDir, std::string(kFolder) + "/" + recipes[i].name + ".mp3", make(recipes[i]));
      } catch (const std::exception& e) {
        std::lock_guard guard(lock);
        // A failed sound doesn't stop the others; when several fail, the last one recorded is
        // reported.
        failure = "sound " + recipes[i].name + ": " + e.what();
      }
    }
  };
  std::vector<std::thread> threads;
  const unsigned count = std::max(2u, std::thread::hardware_concurrency());
  for (unsigned t = 0; t < count; ++t) threads.emplace_back(work);
  // The workers use locals of this function by reference, so they must end before it returns or
  // throws.
  for (std::thread& t : threads) t.join();
  if (!failure.empty()) throw std::runtime_error(failure);
}

}  // namespace assetgen::sound
