/*
 * Reads a text of timed touch steps and replays it as SDL finger events. load reads a file within
 * the size limit and hands its text to parse, which checks each line and keeps the steps in time
 * order. pushDue is then called with growing elapsed times and queues what has come due, with
 * next_ remembering how far the replay has got.
 */
#include "platform/input/InputScript.h"

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/core/Error.h"

namespace platform::input {

namespace {

// The touch device the replayed fingers belong to.
constexpr SDL_TouchID kScriptTouchDevice = 1;

uint32_t typeOf(const std::string& word) {
  if (word == "down") return SDL_FINGERDOWN;
  if (word == "move") return SDL_FINGERMOTION;
  if (word == "up") return SDL_FINGERUP;
  // No finger event has type 0, so parse can take it as an unknown word.
  return 0;
}

}  // namespace

InputScript InputScript::parse(const std::string& text) {
  InputScript script;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream in(line);
    std::string first;
    if (!(in >> first) || first[0] == '#') continue;
    // The first word was read only to spot blank lines and comments; going back to the start also
    // clears an end-of-line state.
    in.seekg(0);
    Step step{};
    std::string word;
    bool ok = static_cast<bool>(in >> step.time >> word >> step.x >> step.y);
    step.type = typeOf(word);
    // The finger is optional. A read that fails at the end of the line means finger 0, while text
    // such as "x" fails before the end and makes the line malformed.
    if (ok && !(in >> step.finger)) {
      step.finger = 0;
      ok = in.eof();
    }
    std::string rest;
    // The time test is written as a negation so that NaN would be refused along with negative
    // times.
    if (!ok || step.type == 0 || (in >> rest) || !(step.time >= 0)) {
      runtime::raise<runtime::ArgumentError>("Input script line " + std::to_string(number) +
                                             ": expected <ms> <down|move|up> <x> <y> [finger]");
    }
    // pushDue stops at the first step not yet due, so a step out of order would be held back.
    // Equal times are allowed, as for two fingers going down together.
    if (!script.steps_.empty() && step.time < script.steps_.back().time) {
      runtime::raise<runtime::ArgumentError>("Input script line " + std::to_string(number) +
                                             ": time goes backwards");
    }
    script.steps_.push_back(step);
  }
  return script;
}

InputScript InputScript::load(const std::string& path) {
  // A directory opens like a file and reads as nothing: it would pass for an empty script.
  std::error_code ec;
  // With `ec` a failed lookup gives false instead of throwing, and a missing file is then reported
  // by the open below.
  if (std::filesystem::is_directory(path, ec))
    runtime::raise<runtime::ArgumentError>("Input script " + path + " is a directory");
  std::ifstream file(path, std::ios::binary);
  if (!file) runtime::raise<runtime::IOError>("Stream Error. URL: " + path, 2032);
  // One byte past the limit tells a file at the limit from a larger one (or an endless device).
  std::string text(kMaxBytes + 1, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer ends the read early, and gcount tells how much of it is real
  // text.
  text.resize(static_cast<size_t>(file.gcount()));
  if (text.size() > kMaxBytes)
    runtime::raise<runtime::ArgumentError>("Input script " + path + " is larger than " +
                                           std::to_string(kMaxBytes) + " bytes");
  return parse(text);
}

void InputScript::pushDue(double elapsedMs, int stageWidth, int stageHeight) {
  // With steps at 0, 16 and 40 ms, a call at 20 queues the first two and the next call resumes at
  // the third.
  for (; next_ < steps_.size() && steps_[next_].time <= elapsedMs; ++next_) {
    const Step& s = steps_[next_];
    SDL_Event event{};
    event.type = s.type;
    event.tfinger.timestamp = SDL_GetTicks();
    event.tfinger.touchId = kScriptTouchDevice;
    event.tfinger.fingerId = s.finger;
    // SDL finger positions are fractions of the window: x 200 on a stage 800 wide becomes 0.25,
    // which SdlInput multiplies back. The lower bound of 1 avoids dividing by zero.
    event.tfinger.x = static_cast<float>(s.x / std::max(1, stageWidth));
    event.tfinger.y = static_cast<float>(s.y / std::max(1, stageHeight));
    event.tfinger.pressure = s.type == SDL_FINGERUP ? 0.0f : 1.0f;
    if (SDL_PushEvent(&event) < 0)
      runtime::raise(std::string("SDL event queue: ") + SDL_GetError());
  }
}

}  // namespace platform::input
