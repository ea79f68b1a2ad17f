/*
 * Sends console output to the runtime's trace, which works in whole lines. write() therefore
 * gathers text in _buffer, and writeLine() puts it before its own text and traces the result.
 */
#include "syslib/diagnostics/TraceConsole.h"

#include "runtime/core/Error.h"
#include "runtime/core/Trace.h"
#include "syslib/Strings.h"

namespace syslib::diagnostics {

std::string TraceConsole::formatMessage(std::span<const runtime::Value> messages) {
  if (messages.empty()) return "";
  std::string first = messages[0].toString();
  // A lone value skips formatting, so any placeholders in it stay as written.
  if (messages.size() == 1) return first;
  return Strings::format(first, messages.subspan(1));
}

void TraceConsole::writeLine(std::span<const runtime::Value> values) {
  runtime::traceLine(_buffer + formatMessage(values));
  // Without this the next line would repeat the text: write a, write b, writeLine c traces "abc"
  // once.
  _buffer.clear();
}

void TraceConsole::write(std::span<const runtime::Value> values) {
  _buffer += formatMessage(values);
}

std::string TraceConsole::readLine() {
  runtime::raise<runtime::IllegalOperationError>(Object::toString() +
                                                 " readLine() method is illegal in this console.");
}

std::string TraceConsole::read() {
  runtime::raise<runtime::IllegalOperationError>(Object::toString() +
                                                 " read() method is illegal in this console.");
}

terminals::Console& console() {
  // Created on first use; callers of console() share its pending text.
  static runtime::Ref<TraceConsole> shared = runtime::make<TraceConsole>();
  return *shared;
}

RUNTIME_DEFINE_CLASS(TraceConsole, "system.diagnostics::TraceConsole",
                     c.base<runtime::Object>().implements<terminals::Console>())

}  // namespace syslib::diagnostics
