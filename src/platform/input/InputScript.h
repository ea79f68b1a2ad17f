#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::input {

// A recorded touch script for reproducible runs: one step a line,
//   <milliseconds> <down|move|up> <stageX> <stageY> [finger]
// with blank lines and lines starting with '#' ignored. Steps are replayed as SDL finger events
// through SDL's event queue, so they take the same path as real touches.
class InputScript {
 public:
  struct Step {
    double time;
    uint32_t type;  // SDL_FINGERDOWN, SDL_FINGERMOTION or SDL_FINGERUP
    double x, y;
    int64_t finger;
  };

  // A recorded script is small (an hour of steady dragging is about 4 MB); a larger file is no
  // script, and is refused before it is read.
  static constexpr size_t kMaxBytes = size_t{4} << 20;

  // ArgumentError naming the line (by number, not content) for a malformed step or steps out
  // of time order.
  static InputScript parse(const std::string& text);
  // IOError 2032 when the file cannot be read; ArgumentError when it is a directory or holds
  // more than kMaxBytes.
  static InputScript load(const std::string& path);

  const std::vector<Step>& steps() const { return steps_; }
  bool finished() const { return next_ >= steps_.size(); }
  // Queues the steps due at `elapsedMs` since the script started, for a stage of this size.
  void pushDue(double elapsedMs, int stageWidth, int stageHeight);

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
};

}  // namespace platform::input
