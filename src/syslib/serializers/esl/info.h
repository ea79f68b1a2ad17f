#pragma once

#include <string>

namespace syslib::serializers::esl {

// The banner of the esl notation: name and version, the long form when `verbose` (or the
// configuration's verbose setting), and the current settings when `showConfig`.
std::string info(bool verbose = false, bool showConfig = false);

}  // namespace syslib::serializers::esl
