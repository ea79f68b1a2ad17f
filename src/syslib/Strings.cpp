/*
 * Searches, trims, pads and case-folds text, and fills in format patterns. Work that counts or
 * indexes characters runs on UTF-16 units, with conversion from and back to UTF-8 around it. The
 * longest path is format(): _evaluate() replaces ${expression}names$ parts by indexed tokens,
 * format() gathers the values and hides doubled braces, formatTokens() walks the pattern, and
 * parseExpression() turns one token into text. The comparator and the table of evaluators are
 * created on first use and shared by all callers.
 */
#include "syslib/Strings.h"

#include <algorithm>

#include "runtime/core/Conversions.h"
#include "runtime/core/DynamicObject.h"
#include "runtime/core/Error.h"
#include "runtime/core/Trace.h"
#include "syslib/Char.h"
#include "syslib/comparators/StringComparator.h"
#include "syslib/evaluators/EslEvaluator.h"
#include "syslib/evaluators/MultiEvaluator.h"

namespace syslib {

using runtime::Array;
using runtime::Ref;
using runtime::toUtf16;
using runtime::toUtf8;
using runtime::Value;

namespace {

// Evaluator results are stored in the list of indexed values from this position up, which leaves 0
// to 99 for the caller's values.
constexpr uint32_t kHiddenIndex = 100;
// These two units hold the place of literal braces while tokens are replaced, so that
// formatTokens() does not take them for token limits.
constexpr char16_t kOpenMark = u'\uFFFC';
constexpr char16_t kCloseMark = u'\uFFFD';

// One comparator serves startsWith(), endsWith() and compare(). The first two pass true as the
// last argument, which is what compare() passes when `strict` is false.
comparators::StringComparator& sharedComparator() {
  static Ref<comparators::StringComparator> shared =
      runtime::make<comparators::StringComparator>(false);
  return *shared;
}

// The position moves past the inserted text, so a replacement that contains `from` is not replaced
// again. `from` must not be empty, since an empty text is found at every position.
std::u16string replaceAll(std::u16string s, std::u16string_view from, std::u16string_view to) {
  for (size_t at = 0; (at = s.find(from, at)) != std::u16string::npos; at += to.size())
    s.replace(at, from.size(), to);
  return s;
}

// The runtime's substr: a negative start or length counts back from the end.
std::u16string substr(const std::u16string& s, double start, double length = 1e18) {
  double n = static_cast<double>(s.size());
  // For "abcdef", start -2 gives from 4 and the text "ef"; start 0 with length -2 gives count 4
  // and "abcd". Both values are clamped to the text, so the final substr cannot go out of range.
  double from = start < 0 ? std::max(n + start, 0.0) : std::min(start, n);
  double count = length < 0 ? std::max(n + length - from, 0.0) : std::min(length, n - from);
  return s.substr(static_cast<size_t>(from), static_cast<size_t>(count));
}

std::u16string textOf(const Value& v) {
  return toUtf16(v.toString());
}

// A null list stands for white space; an empty list is used as it is and trims nothing.
Ref<Array> listOrWhiteSpace(const Ref<Array>& trimChars) {
  if (trimChars) return trimChars;
  auto list = runtime::make<Array>();
  for (const auto& c : Strings::whiteSpaceChars()) list->push(toUtf8(c));
  return list;
}

// The list holds texts, so the unit is made into a one-character text before the lookup. Entries
// therefore have to be single characters to match.
bool isListed(const Array& list, char16_t c) {
  Value text(toUtf8(std::u16string(1, c)));
  return list.indexOf(text) != -1;
}

}  // namespace

const std::vector<std::u16string>& Strings::whiteSpaceChars() {
  static const std::vector<std::u16string> chars = {
      u"\u0009", u"\u000A", u"\u000B", u"\u000C", u"\u000D", u"\u0020", u"\u00A0",
      u"\u1680", u"\u180E", u"\u2000", u"\u2001", u"\u2002", u"\u2003", u"\u2004",
      u"\u2005", u"\u2006", u"\u2007", u"\u2008", u"\u2009", u"\u200A", u"\u200B",
      u"\u2028", u"\u2029", u"\u202F", u"\u205F", u"\u3000"};
  return chars;
}

// Case folding of the Latin ranges (ASCII and Latin-1), which is what the library compares.
std::u16string Strings::toLower(std::u16string s) {
  // 0xD7 lies inside the range but is the multiplication sign, not a letter. Lower case is 32
  // above upper case in both ranges: 0xC9 becomes 0xE9.
  for (char16_t& c : s)
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
      c = static_cast<char16_t>(c + 32);
  return s;
}

std::u16string Strings::toUpper(std::u16string s) {
  // 0xF7 is the division sign. 0xDF and 0xFF stay outside the range because their capitals are not
  // 32 below them.
  for (char16_t& c : s)
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
      c = static_cast<char16_t>(c - 32);
  return s;
}

Ref<Array> Strings::splitToChars(const std::string& str, const std::string& modifier) {
  std::u16string s = toUtf16(str);
  // The modifier is given as a method name; "toString" leaves the text as it is, and an unknown
  // name raises a TypeError.
  if (modifier == "toUpperCase")
    s = toUpper(s);
  else if (modifier == "toLowerCase")
    s = toLower(s);
  else if (modifier != "toString")
    runtime::raise<runtime::TypeError>("Error #1006: " + modifier + " is not a function.", 1006);
  auto chars = runtime::make<Array>();
  std::string text = toUtf8(s);
  // Each Char is built from the whole text and an index. Folding keeps the number of units, so the
  // indices still fit.
  for (uint32_t i = 0; i < s.size(); ++i) chars->push(Value(runtime::make<Char>(text, i)));
  return chars;
}

std::string Strings::trim(const std::string& str, const Ref<Array>& trimChars) {
  return trimHelper(str, trimChars, true, true);
}

std::string Strings::trimStart(const std::string& str, const Ref<Array>& trimChars) {
  return trimHelper(str, trimChars, true, false);
}

std::string Strings::trimEnd(const std::string& str, const Ref<Array>& trimChars) {
  return trimHelper(str, trimChars, false, true);
}

std::string Strings::trimHelper(const std::string& str, const Ref<Array>& trimChars, bool start,
                                bool end) {
  auto list = listOrWhiteSpace(trimChars);
  std::u16string s = toUtf16(str);
  // The kept part is [from, to). For "  a " the first loop stops at 2 and the second at 3, leaving
  // "a". Text made up of listed characters ends with from equal to to, hence empty.
  size_t from = 0, to = s.size();
  if (start)
    while (from < to && isListed(*list, s[from])) ++from;
  if (end)
    while (to > from && isListed(*list, s[to - 1])) --to;
  return toUtf8(s.substr(from, to - from));
}

std::string Strings::padLeft(const std::string& str, int totalWidth,
                             const std::string& paddingChar) {
  // A negative width pads on the other side: padLeft("ab", -5, "*") gives "ab***".
  return padHelper(str, std::abs(totalWidth), paddingChar, totalWidth < 0);
}

std::string Strings::padRight(const std::string& str, int totalWidth,
                              const std::string& paddingChar) {
  return padHelper(str, std::abs(totalWidth), paddingChar, totalWidth >= 0);
}

std::string Strings::padHelper(const std::string& str, int totalWidth,
                               const std::string& paddingChar, bool isRightPadded) {
  std::u16string s = toUtf16(str);
  std::u16string pad = toUtf16(paddingChar);
  // An empty padding text cannot lengthen anything.
  if (totalWidth < static_cast<int>(s.size()) || pad.empty()) return str;
  // Only the first unit of the padding text is used. The size test above must come first, or the
  // unsigned subtraction would wrap for text longer than the width.
  std::u16string fill(static_cast<size_t>(totalWidth) - s.size(), pad[0]);
  return toUtf8(isRightPadded ? s + fill : fill + s);
}

std::string Strings::center(const std::string& str, uint32_t size, const std::string& separator) {
  uint32_t length = static_cast<uint32_t>(runtime::utf16Length(str));
  if (length >= size) return str;
  uint32_t d = size - length;
  // An odd remainder goes to the right: "abc" in size 8 has d = 5, so 2 copies before and 3 after.
  // The separator is repeated whole, so only a one-unit separator gives exactly `size`.
  return repeatExact(separator, d / 2) + str + repeatExact(separator, d - d / 2);
}

std::string Strings::repeat(const std::string& str, uint32_t count) {
  // A count of 0 returns the text once, not an empty text. center() calls repeatExact() instead,
  // because with d = 1 its left side needs no copy at all.
  return count == 0 ? str : repeatExact(str, count);
}

std::string Strings::repeatExact(const std::string& str, uint32_t count) {
  std::string out;
  for (uint32_t i = 0; i < count; ++i) out += str;
  return out;
}

std::string Strings::insert(const std::string& str, int startIndex, const std::string& value) {
  std::u16string s = toUtf16(str);
  if (startIndex == 0) return value + str;
  if (startIndex == static_cast<int>(s.size())) return str + value;
  // A negative index counts from the end: "abcd" with -1 splits into "abc" and "d". An index
  // beyond either end is clamped, so the value lands at that end.
  return toUtf8(substr(s, 0, startIndex)) + value + toUtf8(substr(s, startIndex));
}

bool Strings::startsWith(const Value& str, const Value& value) {
  // An empty text is a prefix of any non-null text, even an empty one, so this must precede the
  // test that rejects an empty `str`.
  if (value.isString() && value.asString().empty() && !str.isNullish()) return true;
  if (str.isNullish() || value.isNullish() || str.toString().empty()) return false;
  std::u16string s = textOf(str), v = textOf(value);
  // The size test keeps the prefix at full length, and the first units must be identical before
  // the comparator is asked.
  if (s.size() < v.size() || s[0] != v[0]) return false;
  return sharedComparator().compare(toUtf8(s.substr(0, v.size())), value, true) == 0;
}

bool Strings::endsWith(const Value& str, const Value& value) {
  if (str.isNullish() || value.isNullish()) return false;
  std::u16string s = textOf(str), v = textOf(value);
  // Without this test the start position below would wrap around for a value longer than the text.
  if (s.size() < v.size()) return false;
  return sharedComparator().compare(toUtf8(s.substr(s.size() - v.size())), value, true) == 0;
}

// Returns the position in `anyOf` of the first entry found somewhere in the text, not a position
// in the text. `startIndex` and `count` also select entries of the list.
int Strings::indexOfAny(const Value& str, const Ref<Array>& anyOf, int startIndex, int count) {
  if (str.isNullish() || str.toString().empty() || !anyOf) return -1;
  std::u16string s = textOf(str);
  int length = static_cast<int>(anyOf->length());
  int first = std::max(startIndex, 0);
  // With 5 entries, start 1 and count 2, last is 2, so entries 1 and 2 are tried. A negative or
  // too large count runs to the end of the list.
  int last = count < 0 || count > length - first ? length - 1 : first + count - 1;
  for (int i = first; i <= last; ++i)
    if (s.find(textOf(anyOf->get(static_cast<uint32_t>(i)))) != std::u16string::npos) return i;
  return -1;
}

int Strings::lastIndexOfAny(const Value& str, const Ref<Array>& anyOf, int startIndex, int count) {
  if (!anyOf)
    runtime::raise<runtime::ArgumentError>(
        "Strings.lastIndexOfAny failed with an empty 'anyOf' Array.");
  if (str.isNullish() || str.toString().empty()) return -1;
  std::u16string s = textOf(str);
  int length = static_cast<int>(s.size());
  if (startIndex > length) startIndex = length;
  if (startIndex < 0) return -1;
  if (count < 0) count = 2147483647;
  // The window ends at startIndex and is count units wide. For "abcabc", start 4 and count 3, from
  // is 2 and the window is "cab"; "ab" is found there at 1, so the result is 3.
  int from = static_cast<int>(std::max<int64_t>(static_cast<int64_t>(startIndex) - count + 1, 0));
  std::u16string window =
      s.substr(static_cast<size_t>(from), static_cast<size_t>(startIndex - from + 1));
  size_t limit = std::min(static_cast<size_t>(startIndex), window.size());
  // Entries are tried in list order and the first one found decides, even if a later entry occurs
  // further right.
  for (const Value& entry : anyOf->items()) {
    size_t at = window.rfind(textOf(entry), limit);
    if (at != std::u16string::npos) return from + static_cast<int>(at);
  }
  return -1;
}

int Strings::compare(const std::string& o1, const std::string& o2, bool strict) {
  return sharedComparator().compare(o1, o2, !strict);
}

std::string Strings::format(const std::string& format, std::span<const Value> values) {
  if (format.empty()) return format;
  auto evaluated = _evaluate(format);
  auto* tokens = evaluated->get("indexes").as<Array>();
  // Without evaluators and values the pattern comes back untouched, so doubled braces stay doubled
  // in this case.
  if (tokens->length() == 0 && values.empty()) return format;
  auto indexed = runtime::make<Array>();
  auto named = runtime::make<runtime::DynamicObject>();
  size_t rest = 0;
  Value first = values.empty() ? Value() : values[0];
  // A leading array is spread into the indexed values and a leading plain object supplies the
  // named ones; later arguments are indexed from there. With {name: "a"} and 7, "{name} {0}" gives
  // "a 7".
  if (auto* list = first.as<Array>()) {
    for (const Value& v : list->items()) indexed->push(v);
    rest = 1;
  } else if (auto* plain = first.as<runtime::DynamicObject>()) {
    for (const auto& [name, v] : plain->entries()) named->set(name, v);
    rest = 1;
  }
  for (size_t i = rest; i < values.size(); ++i) indexed->push(values[i]);
  // This only warns. Values at position 100 and above are then overwritten by as many evaluator
  // results as there are.
  if (indexed->length() > kHiddenIndex)
    runtime::traceLine("## Warning : indexed tokens are too big ##");
  for (uint32_t k = 0; k < tokens->length(); ++k) indexed->set(kHiddenIndex + k, tokens->get(k));
  std::u16string text = toUtf16(evaluated->get("format").asString());
  if (text.find(u"{{") != std::u16string::npos || text.find(u"}}") != std::u16string::npos) {
    // Triples go before doubles. In "{{{0}}}" the closing part must become "}" and then the mark;
    // replacing "}}" first would put the mark inside the token. With the value 5 the result is
    // "{5}".
    text = replaceAll(text, u"{{{", std::u16string{kOpenMark, u'{'});
    text = replaceAll(text, u"{{", std::u16string{kOpenMark});
    text = replaceAll(text, u"}}}", std::u16string{u'}', kCloseMark});
    text = replaceAll(text, u"}}", std::u16string{kCloseMark});
  }
  std::string result = formatTokens(text, *indexed, *named);
  // The test looks at the pattern, so when it holds no marks, the same units inside a value are
  // left alone.
  if (text.find(kOpenMark) == std::u16string::npos && text.find(kCloseMark) == std::u16string::npos)
    return result;
  std::u16string marked = toUtf16(result);
  std::replace(marked.begin(), marked.end(), kOpenMark, u'{');
  std::replace(marked.begin(), marked.end(), kCloseMark, u'}');
  return toUtf8(marked);
}

// Evaluators by name, shared by all calls. The reference is to the live table, so an entry set
// through it is seen by the next lookup in addEvaluators().
runtime::DynamicObject& Strings::evaluators() {
  static runtime::Ref<runtime::DynamicObject> table = runtime::make<runtime::DynamicObject>();
  return *table;
}

runtime::Ref<runtime::DynamicObject> Strings::_evaluate(const std::string& value) {
  auto indexes = runtime::make<Array>();
  auto result = runtime::vars({{"format", ""}, {"indexes", indexes}});
  auto defaultEvaluator = runtime::make<evaluators::EslEvaluator>(true);
  auto chain = runtime::make<evaluators::MultiEvaluator>();
  std::u16string text = toUtf16(value);
  for (size_t p; (p = text.find(u"${")) != std::u16string::npos;) {
    std::u16string inner;
    long lpos = -1;
    // A "$" closes the part only if what follows the last "}" looks like a list of names, so a "$"
    // within the expression is passed over. In "${1+2}$" inner is "1+2}", lpos is 3 and the list
    // is empty.
    for (size_t e = p + 1;;) {
      e = text.find(u'$', e + 1);
      if (e == std::u16string::npos)
        runtime::raise("malformed evaluator, could not find [$] after [}].");
      inner = text.substr(p + 2, e - p - 2);
      size_t brace = inner.rfind(u'}');
      lpos = brace == std::u16string::npos ? -1 : static_cast<long>(brace);
      if (isEvaluatorList(inner.substr(static_cast<size_t>(lpos + 1)))) break;
    }
    if (lpos != static_cast<long>(inner.size()) - 1)
      addEvaluators(*chain, toUtf8(inner.substr(static_cast<size_t>(lpos + 1))));
    // The default evaluator steps in only when the chain is empty, as with "${1+2}$" at the start
    // of a text or after unknown names.
    if (chain->size() == 0) {
      Value fallback(defaultEvaluator);
      chain->add(std::span<const Value>(&fallback, 1));
    }
    std::u16string expression = lpos < 0 ? u"" : inner.substr(0, static_cast<size_t>(lpos));
    indexes->push(chain->eval(Value(toUtf8(expression))));
    // Computed after the push, so the first result gets 100 and "${1+2}$" turns into "{100}".
    // Identical parts are replaced together and evaluated once.
    std::u16string index = toUtf16(std::to_string(kHiddenIndex + indexes->length() - 1));
    text = replaceAll(text, u"${" + inner + u"$", u"{" + index + u"}");
  }
  result->set("format", toUtf8(text));
  return result;
}

bool Strings::isEvaluatorList(const std::u16string& tail) {
  // An empty tail also passes, which lets "}$" close a part that names no evaluator.
  return std::all_of(tail.begin(), tail.end(), [](char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u',';
  });
}

void Strings::addEvaluators(evaluators::MultiEvaluator& chain, const std::string& names) {
  size_t from = 0;
  for (;;) {
    size_t comma = names.find(',', from);
    std::string name = names.substr(from, comma == std::string::npos ? comma : comma - from);
    Value evaluator = evaluators().get(name);
    // An unknown name is traced and skipped, so the remaining names still take effect.
    if (evaluator.as<evaluators::Evaluable>())
      chain.add(std::span<const Value>(&evaluator, 1));
    else
      runtime::traceLine("## Warning: \"" + name + "\" is not a valid evaluator ##");
    if (comma == std::string::npos) return;
    from = comma + 1;
  }
}

std::string Strings::formatTokens(const std::u16string& text, Array& indexed,
                                  runtime::Object& named) {
  std::u16string out;
  size_t pos = 0;
  while (pos < text.size()) {
    char16_t c = text[pos++];
    if (c != u'{') {
      out += c;
      continue;
    }
    // The search starts one unit after the token's first, so "{}" finds no closing brace of its
    // own and is not an empty token.
    size_t close = pos < text.size() ? text.find(u'}', pos + 1) : std::u16string::npos;
    // An unterminated token stays as written.
    if (close == std::u16string::npos) {
      out += text.substr(pos - 1);
      break;
    }
    // The text goes straight to the output and is not scanned again, so braces inside a value are
    // not taken for tokens.
    out += parseExpression(text.substr(pos, close - pos), indexed, named);
    pos = close + 1;
  }
  return toUtf8(out);
}

// Reads key,alignment:padding, where the last two are optional. For "0,5:*" and the value "ab" the
// result is "***ab"; with -5 it is "ab***". A colon without a comma raises an error.
std::u16string Strings::parseExpression(const std::u16string& expression, Array& indexed,
                                        runtime::Object& named) {
  std::u16string key = expression, padding = u" ";
  int alignment = 0;
  size_t comma = expression.find(u','), colon = expression.find(u':');
  if (comma != std::u16string::npos || colon != std::u16string::npos) {
    if (comma == std::u16string::npos)
      runtime::raise("malformed format, could not find [,] before [:].");
    size_t alignmentEnd = colon == std::u16string::npos ? expression.size() : colon;
    // The test avoids a wrapped length when the colon stands before the comma; the alignment text
    // is then empty.
    std::u16string alignmentText =
        alignmentEnd > comma ? expression.substr(comma + 1, alignmentEnd - comma - 1) : u"";
    alignment = runtime::toInt32(runtime::toNumber(toUtf8(alignmentText)));
    if (colon != std::u16string::npos && colon + 1 < expression.size())
      padding = expression.substr(colon + 1);
    key = expression.substr(0, comma);
  }
  std::u16string value;
  // The first unit picks the source: a Latin letter means a named value, a digit an indexed one.
  // Any other start, or an empty key, leaves the value empty, though it is still padded.
  char16_t first = key.empty() ? u'\0' : key[0];
  if ((first >= u'A' && first <= u'Z') || (first >= u'a' && first <= u'z')) {
    value = textOf(named.getProperty(toUtf8(key)));
  } else if (first >= u'0' && first <= u'9') {
    value = textOf(
        indexed.get(static_cast<uint32_t>(runtime::toInt32(runtime::toNumber(toUtf8(key))))));
  }
  int length = static_cast<int>(value.size());
  if (alignment > 0 && length < alignment)
    return std::u16string(alignment - length, padding[0]) + value;
  if (alignment < -length) return value + std::u16string(-alignment - length, padding[0]);
  return value;
}

}  // namespace syslib
