#pragma once

#include "syslib/terminals/Console.h"

namespace syslib::diagnostics {

// Collects written text and emits it as one trace line at each writeLine; reading is illegal.
class TraceConsole : public runtime::Object, public virtual terminals::Console {
  RUNTIME_CLASS
 public:
  void writeLine(std::span<const runtime::Value> values = {}) override;
  void write(std::span<const runtime::Value> values = {}) override;
  std::string readLine() override;
  std::string read() override;

 protected:
  // One value is its text; more are a format text and its values.
  static std::string formatMessage(std::span<const runtime::Value> messages);
  std::string _buffer;
};

// The package variable.
terminals::Console& console();

}  // namespace syslib::diagnostics
