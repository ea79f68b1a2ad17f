/*
 * Turns the words of the command line into a LaunchOptions in one pass from left to right. The
 * first faulty word ends the pass with an ArgumentError, and a repeated option overwrites the
 * earlier one. Numeric values go through one strict decimal parser, which gets the option's name
 * for its message and the largest value allowed.
 */
#include "LaunchOptions.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

#include "platform/display/BitmapData.h"
#include "runtime/core/Error.h"

namespace {

[[noreturn]] void bad(const std::string& what) {
  runtime::raise<runtime::ArgumentError>(what);
}

uint64_t number(const std::string& option, const std::string& text, uint64_t max) {
  char* end = nullptr;
  errno = 0;
  // end stays null for an empty text or a leading minus, which strtoull would accept and wrap to a
  // huge value, so both fail the check below.
  unsigned long long v = text.empty() || text[0] == '-' ? 0 : std::strtoull(text.c_str(), &end, 10);
  if (!end || *end != '\0' || errno == ERANGE || v > max)
    bad(option + " needs a number, not '" + text + "'");
  return v;
}

}  // namespace

LaunchOptions LaunchOptions::parse(const std::vector<std::string>& args) {
  LaunchOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i onto the value, so the loop does not read it as an option: `--input --trace` takes
    // "--trace" as the file name.
    auto value = [&]() -> const std::string& {
      if (i + 1 >= args.size()) bad(a + " needs a value");
      return args[++i];
    };
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--trace") {
      o.trace = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fixed-step") {
      o.fixedStep = true;
    } else if (a == "--screen") {
      const std::string& v = value();
      size_t x = v.find('x');
      if (x == std::string::npos) bad("--screen needs WIDTHxHEIGHT, not '" + v + "'");
      // 720x960 splits at the first x. In 7x8x9 the height text is "8x9", which number() rejects.
      o.width = static_cast<int>(number(a, v.substr(0, x), 8191));
      o.height = static_cast<int>(number(a, v.substr(x + 1), 8191));
      if (o.width == 0 || o.height == 0) bad("--screen needs a size above zero");
      // The stage is drawn into pictures (screenshots among them) that have a pixel limit.
      using platform::display::BitmapData;
      if (!BitmapData::allowsSize(o.width, o.height))
        bad("--screen " + v + " has " + std::to_string(int64_t{o.width} * o.height) +
            " pixels; at most " + std::to_string(BitmapData::kMaxPixels) + " fit a picture");
      // A size asked for by hand is kept instead of being fitted to the display.
      o.fitDisplay = false;
    } else if (a == "--seed") {
      o.seed = number(a, value(), std::numeric_limits<uint64_t>::max());
    } else if (a == "--frames") {
      o.frames = static_cast<int>(number(a, value(), std::numeric_limits<int>::max()));
      // Zero is refused because a frames field of 0 stands for no limit.
      if (o.frames == 0) bad("--frames needs at least one frame");
    } else if (a == "--screenshot") {
      o.screenshot = value();
    } else if (a == "--input") {
      o.input = value();
    } else {
      bad("unknown option '" + a + "'");
    }
  }
  return o;
}

const char* LaunchOptions::usage() {
  return "usage: clinic [--screen WxH] [--headless] [--fixed-step] [--seed N] [--frames N]\n"
         "              [--screenshot FILE] [--input FILE] [--trace] [--help]\n"
         "  --trace (or CLINIC_TRACE=1) shows the game's debug traces in the terminal\n";
}
