/*
 * Fills numbered placeholders in one pass over the string per argument. Each pass works on the
 * result of the one before, so inserted text that contains a later placeholder is filled in its
 * turn.
 */
#include "engine/utils/FormatString.h"

namespace engine::utils {

namespace {

// The replacement text with "$$" and "$&" expanded as a pattern replacement would.
std::string expand(const std::string& text, const std::string& placeholder) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // A "$" at the end or before another character is copied as it stands.
    if (text[i] == '$' && i + 1 < text.size() && (text[i + 1] == '$' || text[i + 1] == '&')) {
      out += text[i + 1] == '$' ? std::string("$") : placeholder;
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::string formatString(std::string format, std::span<const runtime::Value> args) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string placeholder = "{" + std::to_string(i) + "}";
    const std::string replacement = expand(args[i].toString(), placeholder);
    std::string out;
    size_t from = 0;
    // The search resumes behind the match in the old string, so inserted text is not rescanned in
    // this pass.
    for (size_t at; (at = format.find(placeholder, from)) != std::string::npos;
         from = at + placeholder.size()) {
      out.append(format, from, at - from).append(replacement);
    }
    out.append(format, from, std::string::npos);
    format = std::move(out);
  }
  return format;
}

}  // namespace engine::utils
