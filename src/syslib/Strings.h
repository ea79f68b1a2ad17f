#pragma once

#include <string>
#include <vector>

#include "runtime/core/Array.h"
#include "runtime/core/DynamicObject.h"

namespace syslib::evaluators {
class MultiEvaluator;
}

namespace syslib {

// Static text helpers and the composite formatter ("{0}", "{name}", "{0,-5:*}", "{{" escapes,
// "${expression}$" evaluated tokens).
// Positions count 16-bit code units.
class Strings {
 public:
  static std::string format(const std::string& format, std::span<const runtime::Value> values = {});
  static std::string trim(const std::string& str,
                          const runtime::Ref<runtime::Array>& trimChars = nullptr);
  static std::string trimStart(const std::string& str,
                               const runtime::Ref<runtime::Array>& trimChars = nullptr);
  static std::string trimEnd(const std::string& str,
                             const runtime::Ref<runtime::Array>& trimChars = nullptr);
  static std::string padLeft(const std::string& str, int totalWidth,
                             const std::string& paddingChar = " ");
  static std::string padRight(const std::string& str, int totalWidth,
                              const std::string& paddingChar = " ");
  static std::string center(const std::string& str, uint32_t size = 0,
                            const std::string& separator = " ");
  static std::string repeat(const std::string& str = "", uint32_t count = 0);
  static std::string insert(const std::string& str, int startIndex, const std::string& value);
  // These four take untyped texts: null answers false or -1 rather than failing.
  static bool startsWith(const runtime::Value& str, const runtime::Value& value);
  static bool endsWith(const runtime::Value& str, const runtime::Value& value);
  static int indexOfAny(const runtime::Value& str, const runtime::Ref<runtime::Array>& anyOf,
                        int startIndex = 0, int count = -1);
  static int lastIndexOfAny(const runtime::Value& str, const runtime::Ref<runtime::Array>& anyOf,
                            int startIndex = 2147483647, int count = 2147483647);
  static int compare(const std::string& o1, const std::string& o2, bool strict = false);

  static const std::vector<std::u16string>& whiteSpaceChars();
  static std::u16string toLower(std::u16string s);
  static std::u16string toUpper(std::u16string s);
  // A Char for each position of `str`, taken from `str` after the text method `modifier`
  // ("toString", "toUpperCase" or "toLowerCase").
  static runtime::Ref<runtime::Array> splitToChars(const std::string& str,
                                                   const std::string& modifier = "toString");

  // The named evaluators of "${expression}names$" tokens.
  static runtime::DynamicObject& evaluators();

 private:
  // Replaces each evaluated token by an indexed one: {format: the new text, indexes: the token
  // values in order}.
  static runtime::Ref<runtime::DynamicObject> _evaluate(const std::string& value);
  static bool isEvaluatorList(const std::u16string& tail);
  static void addEvaluators(evaluators::MultiEvaluator& chain, const std::string& names);
  static std::string trimHelper(const std::string& str,
                                const runtime::Ref<runtime::Array>& trimChars, bool start,
                                bool end);
  static std::string repeatExact(const std::string& str, uint32_t count);
  static std::string padHelper(const std::string& str, int totalWidth,
                               const std::string& paddingChar, bool isRightPadded);
  static std::string formatTokens(const std::u16string& text, runtime::Array& indexed,
                                  runtime::Object& named);
  static std::u16string parseExpression(const std::u16string& expression, runtime::Array& indexed,
                                        runtime::Object& named);
};

}  // namespace syslib
