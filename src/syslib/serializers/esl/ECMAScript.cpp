/*
 * Reads esl text in one pass and evaluates it while reading, without building a syntax tree.
 * `eval` reads one statement after another through `_scanValue`, which picks the scanner by the
 * current character; words end up in `resolve`, which authorizes, finds or creates what they name
 * and then handles an assignment or call. The scanners share `ch` and `pos`, where `pos` is one
 * past `ch`, and the flags `_inAssignement`, `_inConstructor`, `_refused` and `_halted`. Objects
 * made on the way are listed in `_built`, which the destructor settles after dropping the reader's
 * own references.
 */
#include "syslib/serializers/esl/ECMAScript.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "runtime/core/Conversions.h"
#include "runtime/core/Error.h"
#include "syslib/Reflection.h"
#include "syslib/Strings.h"
#include "syslib/diagnostics/TraceConsole.h"
#include "syslib/serializers/esl/EslConfigurator.h"
#include "syslib/serializers/esl/GlobalScope.h"
#include "syslib/serializers/esl/strings.h"

namespace syslib::serializers::esl {

using runtime::Value;

namespace {

// Both lists sorted, for a binary search.
constexpr std::array<std::string_view, 25> kReserved = {
    "break", "case",    "catch",  "continue", "default", "delete", "do",
    "else",  "finally", "for",    "function", "if",      "in",     "instanceof",
    "new",   "return",  "switch", "this",     "throw",   "try",    "typeof",
    "var",   "void",    "while",  "with"};

constexpr std::array<std::string_view, 31> kFutureReserved = {
    "abstract",   "boolean",   "byte",    "char",      "class",  "const",  "debugger",
    "double",     "enum",      "export",  "extends",   "final",  "float",  "goto",
    "implements", "import",    "int",     "interface", "long",   "native", "package",
    "private",    "protected", "public",  "short",     "static", "super",  "synchronized",
    "throws",     "transient", "volatile"};

// A word inserted out of order stops the build instead of making the binary search miss entries.
static_assert(std::is_sorted(kReserved.begin(), kReserved.end()));
static_assert(std::is_sorted(kFutureReserved.begin(), kFutureReserved.end()));
// The length of the longest listed word.
constexpr size_t kLongestKeyword = 12;

bool listed(const auto& words, std::string_view identifier) {
  // Keywords are letters only: most names are told apart before the settings are read.
  if (identifier.size() > kLongestKeyword ||
      !std::all_of(identifier.begin(), identifier.end(),
                   [](unsigned char c) { return std::isalpha(c); }))
    return false;
  // The length check above keeps the copy within this buffer. It needs no terminator, as the view
  // carries the length.
  char lowered[kLongestKeyword];
  std::string_view word = identifier;
  // Outside strict mode case is ignored, so "Class" is reserved just like "class".
  if (!config().strictMode()) {
    std::transform(identifier.begin(), identifier.end(), lowered,
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    word = std::string_view(lowered, identifier.size());
  }
  return std::binary_search(words.begin(), words.end(), word);
}

// Digits only, few enough that a double holds their value exactly: read without the general
// number parser, which costs many times more.
bool isExactInteger(std::string_view digits) {
  // Fifteen digits stay below 2^53, about 9.007e15, up to which a double holds every integer. A
  // dot or an exponent fails the digit test and leaves the text to the general parser.
  return !digits.empty() && digits.size() <= 15 &&
         std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

double integerValue(std::string_view digits, bool negative) {
  int64_t n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  double v = static_cast<double>(n);
  // Negating the double rather than the integer keeps the sign of "-0".
  return negative ? -v : v;
}

std::string lastSegment(const std::string& path) {
  size_t dot = path.rfind('.');
  return dot == std::string::npos ? path : path.substr(dot + 1);
}

}  // namespace

ECMAScript::ECMAScript(const std::string& source)
    : localscope(runtime::make<runtime::DynamicObject>()),
      _source(runtime::toUtf16(source)),
      _hasAssignment(_source.find(u'=') != std::u16string::npos) {
  // `store` writes only into changeable objects, so without this entry the text could not create a
  // single variable.
  _built.add(localscope, true);
}

ECMAScript::~ECMAScript() {
  // The reader's own references go first, so that only outside holders keep values alive.
  _localPool.clear();
  _globalPool.clear();
  localscope = nullptr;
  // The one extra level is for `localscope`, which sits above values that may themselves be
  // `maxDepth` deep. A result already returned by `eval` counts as an outside holder and survives.
  _built.settle(maxDepth + 1, config().undefineable(), [this](const std::string& m) { log(m); });
}

// One text is shared by all readers: `eval` clears it at the start, so it holds the comments read
// since the latest `eval` began.
std::string& ECMAScript::comments() {
  static std::string text;
  return text;
}

Value ECMAScript::evaluate(const std::string& source) {
  try {
    // The returned value is set before the temporary reader is destroyed, so the result is already
    // held from outside when the destructor settles the built objects.
    return runtime::make<ECMAScript>(source)->eval();
  } catch (const std::exception& e) {
    // `log` needs an instance and the failed reader is gone by now, so an empty one does the
    // reporting.
    runtime::make<ECMAScript>("")->log(runtime::describeException(e));
    return Value();
  }
}

Value ECMAScript::eval() {
  comments().clear();
  Value result = noValue();
  if (!_source.empty()) {
    do {
      _scanSeparators();
      // A letter can already be the first character of the next statement and must be kept. Other
      // characters, such as the `;` after a value, are stepped over.
      if (!(ch >= 'A' && ch <= 'Z') && !(ch >= 'a' && ch <= 'z')) advance();
      Value v = _scanValue();
      _scanSeparators();
      // The last statement that gave a value wins; one that read nothing leaves the earlier
      // result.
      if (!isNoValue(v)) result = v;
    } while (hasMoreChar());
  }
  if (isNoValue(result)) result = Value();
  // As soon as the text finds or creates a variable, the result is the whole scope: "a=1;b=2"
  // gives an object with a and b, while "[1,2]" gives the array itself.
  return _singleValue ? result : Value(localscope);
}

// Characters.

int ECMAScript::unit(const std::string& c) {
  std::u16string u = runtime::toUtf16(c);
  return u.empty() ? end : u[0];
}

std::string ECMAScript::getCharAt(uint32_t at) const {
  return at < _source.size() ? runtime::toUtf8(std::u16string(1, _source[at])) : "";
}

// `ch` sits at pos - 1. At the end of the text `ch` stays `end` but `pos` keeps growing, so code
// that uses `pos` as an index must limit it to the size first.
int ECMAScript::advance() {
  ch = pos < _source.size() ? _source[pos] : end;
  ++pos;
  return ch;
}

std::string ECMAScript::next() {
  advance();
  return ch == end ? "" : runtime::toUtf8(std::u16string(1, static_cast<char16_t>(ch)));
}

bool ECMAScript::isDigitNumber(const std::string& num) {
  // An empty text passes here, in contrast to `isIndex`, which asks for at least one digit.
  return std::all_of(num.begin(), num.end(), [](char c) { return isDigit(c); });
}

bool ECMAScript::isIdentifierStart(int c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '$';
}

bool ECMAScript::isIdentifierPart(int c) {
  return isIdentifierStart(c) || isDigit(c);
}

bool ECMAScript::isLineTerminator(int c) {
  return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029;
}

// Line terminators are kept apart from white space because a line break can end an assignment, as
// `readAssignedValue` shows.
bool ECMAScript::isWhiteSpace(int c) {
  return c == '\t' || c == 0x0B || c == 0x0C || c == ' ' || c == 0xA0;
}

bool ECMAScript::isIndex(std::string_view segment) {
  return !segment.empty() && std::all_of(segment.begin(), segment.end(), isDigit);
}

// Reporting.

void ECMAScript::log(const std::string& str) {
  if (config().verbose()) trace(str);
}

void ECMAScript::trace(const std::string& message) {
  Value line(message);
  diagnostics::console().writeLine(std::span<const Value>(&line, 1));
}

template <class... A>
void ECMAScript::logFormat(const char* message, A&&... values) {
  // Checked before the values are wrapped, so a quiet reader does no formatting work. A call needs
  // at least one value, since the array takes its size from them.
  if (!config().verbose()) return;
  Value args[] = {Value(std::forward<A>(values))...};
  log(Strings::format(message, args));
}

bool ECMAScript::isReservedKeyword(std::string_view identifier) {
  if (!listed(kReserved, identifier)) return false;
  logFormat(strings::reservedKeyword, std::string(identifier));
  return true;
}

bool ECMAScript::isFutureReservedKeyword(std::string_view identifier) {
  if (!listed(kFutureReserved, identifier)) return false;
  logFormat(strings::futurReservedKeyword, std::string(identifier));
  return true;
}

// The no-value marker: a text that is only U+FFFC.
Value ECMAScript::noValue() {
  // The marker is an ordinary string value, so it has to be caught with `isNoValue` or
  // `orUndefineable` before it is stored or handed out.
  return Value("\xEF\xBF\xBC");
}

bool ECMAScript::isNoValue(const Value& v) {
  return v.isString() && v.asString() == "\xEF\xBF\xBC";
}

Value ECMAScript::orUndefineable(const Value& v) const {
  return isNoValue(v) ? config().undefineable() : v;
}

// Stops the reading without an exception: the scanning loops end at `end`, so moving there lets
// every open level return. `_halted` keeps `_scanFunction` from adding a message about a missing
// parenthesis.
void ECMAScript::halt(const std::string& reason) {
  log(reason);
  _halted = true;
  pos = static_cast<uint32_t>(_source.size());
  ch = end;
}

// Separators and comments.

void ECMAScript::_scanSeparators() {
  // Loops because a comment may be followed by more space or another comment. `_scanComments`
  // moves past at least the slash, so the loop makes progress.
  for (;;) {
    while (isWhiteSpace(ch) || isLineTerminator(ch)) advance();
    if (ch != '/') return;
    _scanComments();
  }
}

void ECMAScript::_scanWhiteSpace() {
  for (;;) {
    while (isWhiteSpace(ch)) advance();
    if (ch != '/') return;
    // A `//` comment runs to the end of its line, so reading goes on across line breaks. After a
    // block comment the scan stays on the line.
    if (_scanComments()) return _scanSeparators();
  }
}

// Gives true for a `//` comment only. A slash that starts no comment is logged and skipped.
bool ECMAScript::_scanComments() {
  std::u16string text;
  advance();
  if (ch == '/') {
    text = u"//";
    while (!isLineTerminator(ch) && hasMoreChar()) {
      advance();
      // The line terminator that ends the comment is collected too, which keeps successive
      // comments on lines of their own.
      if (ch != end) text += static_cast<char16_t>(ch);
    }
    comments() += runtime::toUtf8(text);
    // A comment at the very end leaves nothing to read.
    if (!isLineTerminator(ch)) advance();
    return true;
  }
  if (ch == '*') {
    text = u"/*";
    int before = end;
    advance();
    while (ch != end) {
      text += static_cast<char16_t>(ch);
      if (before == '*' && ch == '/') break;
      before = ch;
      advance();
    }
    comments() += runtime::toUtf8(text);
    if (ch == end)
      log(strings::unterminatedComment);
    else
      advance();
    return false;
  }
  log(strings::errorComment);
  return false;
}

// Literals.

std::string ECMAScript::_scanIdentifier() {
  // Nothing is consumed on failure; the caller finds the same character again.
  if (!isIdentifierStart(ch)) {
    log(strings::errorIdentifier);
    return "";
  }
  // The current character sits at pos - 1: the name is the run of the text from there.
  const size_t start = pos - 1;
  while (isIdentifierPart(ch)) advance();
  return runtime::toUtf8(std::u16string_view(_source).substr(start, pos - 1 - start));
}

double ECMAScript::_scanNumber() {
  std::string sign;
  if (ch == '-') sign = "-";
  if (ch == '-' || ch == '+') advance();
  std::string text;
  if (ch == '0') {
    advance();
    if (ch == 'x' || ch == 'X') {
      advance();
      std::string digits;
      while (ch != end && ch < 128 && std::isxdigit(ch)) {
        digits += static_cast<char>(ch);
        advance();
      }
      if (digits.empty()) {
        log(strings::malformedHexadecimal);
        return std::numeric_limits<double>::quiet_NaN();
      }
      // The sign was taken off at the start and is applied to the finished number, so -0x10 gives
      // -16.
      double v = runtime::toNumber("0x" + digits);
      return sign.empty() ? v : -v;
    }
    // The zero already read goes back into the text, for forms such as 0.5. Leading zeros do not
    // mean octal: 007 gives 7.
    text = "0";
  }
  auto digits = [&] {
    while (isDigit(ch)) {
      text += static_cast<char>(ch);
      advance();
    }
  };
  digits();
  if (ch == '.') {
    text += '.';
    advance();
    digits();
  }
  if (ch == 'e') {
    text += 'e';
    advance();
    if (ch == '+' || ch == '-') {
      text += static_cast<char>(ch);
      advance();
    }
    digits();
  }
  double v =
      isExactInteger(text) ? integerValue(text, !sign.empty()) : runtime::toNumber(sign + text);
  // A number too large for a double, such as 1e999, is logged and becomes NaN instead of infinity.
  if (!std::isfinite(v)) {
    log(strings::errorNumber);
    return std::numeric_limits<double>::quiet_NaN();
  }
  return v;
}

std::string ECMAScript::_scanString(int quote) {
  std::u16string text;
  for (advance(); ch != end; advance()) {
    if (ch == quote) {
      advance();
      return runtime::toUtf8(text);
    }
    if (ch == '\\') {
      advance();
      if (ch == end) break;
      if (ch == 'u' || ch == 'x') {
        size_t width = ch == 'u' ? 4 : 2;
        // `pos` points at the first digit after the u or x. The limit keeps `substr` from throwing
        // at the end of the text, where fewer digits may be left.
        std::u16string digits = _source.substr(std::min<size_t>(pos, _source.size()), width);
        pos += static_cast<uint32_t>(digits.size());
        ch = digits.empty() ? ch : digits.back();
        double code = runtime::parseInt(runtime::toUtf8(digits), 16);
        text += static_cast<char16_t>(std::isnan(code) ? 0 : static_cast<int>(code));
        continue;
      }
      static const std::u16string from = u"btnvfr", to = u"\b\t\n\v\f\r";
      // Both strings run in parallel: n is at index 2 in `from`, and index 2 in `to` is the line
      // feed. A character not listed, such as a quote or a backslash, stands for itself.
      size_t at = from.find(static_cast<char16_t>(ch));
      text += at == std::u16string::npos ? static_cast<char16_t>(ch) : to[at];
    } else if (isLineTerminator(ch)) {
      // A raw line break is reported and left out, and the string goes on.
      log(strings::errorLineTerminator);
    } else {
      text += static_cast<char16_t>(ch);
    }
  }
  // Without a closing quote the characters collected so far are given up.
  log(strings::errorString);
  return "";
}

Value ECMAScript::_scanArray() {
  auto array = runtime::make<runtime::Array>();
  // Listed before its items are read, so that an array given up halfway through an error is still
  // settled with the rest.
  _built.add(array, true);
  advance();
  _scanSeparators();
  if (ch == ']') {
    advance();
    return array;
  }
  while (ch != end) {
    // A missing item still takes its place: [1,,2] has three items, the middle one being the
    // configured undefined value.
    array->push(orUndefineable(_scanValue()));
    _scanSeparators();
    if (ch == ']') {
      advance();
      return array;
    }
    if (ch != ',') break;
    advance();
    _scanSeparators();
  }
  log(strings::errorArray);
  return runtime::null;
}

Value ECMAScript::_scanObject() {
  auto object = runtime::make<runtime::DynamicObject>();
  _built.add(object, true);
  advance();
  _scanSeparators();
  if (ch == '}') {
    advance();
    return object;
  }
  while (ch != end) {
    std::string name = _scanIdentifier();
    _scanWhiteSpace();
    if (ch != ':') break;
    advance();
    bool outer = _inAssignement;
    // With the flag on, an unknown name inside a member's value creates no variable, and an equals
    // sign after a name starts no assignment. The earlier state is restored because objects may be
    // nested in assignments.
    _inAssignement = true;
    Value v = orUndefineable(_scanValue());
    _inAssignement = outer;
    // The value under a reserved name has been read by now, so only the member is left out and the
    // rest of the object goes on.
    if (!isReservedKeyword(name) && !isFutureReservedKeyword(name)) object->set(name, v);
    _scanSeparators();
    if (ch == '}') {
      advance();
      return object;
    }
    if (ch != ',') break;
    advance();
    _scanSeparators();
  }
  log(strings::errorObject);
  return runtime::null;
}

Value ECMAScript::_scanValue() {
  // Arrays, objects, arguments and assigned values all come back through here, so this one counter
  // bounds the recursion on the call stack.
  if (_depth >= maxDepth) {
    halt("nesting deeper than " + std::to_string(maxDepth) + " levels");
    return config().undefineable();
  }
  ++_depth;
  Value v = scanValueIn();
  --_depth;
  return v;
}

Value ECMAScript::scanValueIn() {
  _scanSeparators();
  switch (ch) {
    case end:
      return Value();
    case '{':
      return _scanObject();
    case '[':
      return _scanArray();
    case '"':
    case '\'':
      return _scanString(ch);
    case '-':
    case '+': {
      // A sign directly before a digit belongs to a number. Otherwise it is passed on as a prefix,
      // for words like -Infinity or a negated variable.
      if (pos < _source.size() && isDigit(_source[pos])) return _scanNumber();
      std::string sign(1, static_cast<char>(ch));
      advance();
      return _scanKeyword(sign);
    }
    default:
      if (isDigit(ch)) return _scanNumber();
      return _scanKeyword();
  }
}

Value ECMAScript::_scanKeyword(const std::string& pre) {
  using namespace std::string_view_literals;
  std::string path = _scanPath();
  std::string word = pre + path;
  // No name starts here. The marker tells the caller that nothing was read, which differs from a
  // value that is undefined.
  if (path.empty()) return noValue();
  if (word == "undefined"sv) return config().undefineable();
  if (word == "null"sv) return runtime::null;
  if (word == "true"sv) return true;
  if (word == "false"sv) return false;
  if (word == "NaN"sv) return std::numeric_limits<double>::quiet_NaN();
  if (word == "-Infinity"sv) return -std::numeric_limits<double>::infinity();
  if (word == "Infinity"sv || word == "+Infinity"sv) return std::numeric_limits<double>::infinity();
  // Includes the word `new`, which `_scanPath` reads like a name and `resolve` then treats
  // specially.
  return resolve(pre, path);
}

// Paths.

std::string ECMAScript::_scanPath() {
  if (!isIdentifierStart(ch)) return "";
  std::u16string path;
  // Runs of names and dots are copied from the text in one piece; the current character sits at
  // pos - 1.
  auto here = [this] { return std::min<size_t>(pos - 1, _source.size()); };
  size_t run = here();
  auto takeRun = [&] { path.append(_source, run, here() - run); };
  advance();
  while (isIdentifierPart(ch) || ch == '.' || ch == '[') {
    if (ch != '[') {
      advance();
      continue;
    }
    // Saves the plain run before the bracket; a new run starts once the bracket has been handled.
    takeRun();
    advance();
    _scanWhiteSpace();
    if (isDigit(ch) || ch == '"' || ch == '\'') {
      // The index goes through a number and back, which gives equal indices the same text: a[0x10]
      // becomes a.16.
      std::string index = isDigit(ch) ? runtime::numberToString(_scanNumber()) : _scanString(ch);
      _scanWhiteSpace();
      path += u"." + runtime::toUtf16(index);
    }
    if (ch == ']') {
      advance();
    } else if (ch != end) {
      path += static_cast<char16_t>(ch);
      advance();
    }
    run = here();
  }
  takeRun();
  return runtime::toUtf8(path);
}

// The segments are views into `path` and must not outlive it. An empty path gives one empty
// segment.
ECMAScript::Segments ECMAScript::_pathAsArray(std::string_view path) {
  Segments segments;
  size_t from = 0;
  for (size_t at; (at = path.find('.', from)) != std::string::npos; from = at + 1)
    segments.push_back(path.substr(from, at - from));
  segments.push_back(path.substr(from));
  return segments;
}

bool ECMAScript::isValidPath(const std::string& path) {
  return isValidPath(path, _pathAsArray(path));
}

bool ECMAScript::isValidPath(const std::string& path, const Segments& segments) {
  for (std::string_view segment : segments) {
    if (isReservedKeyword(segment) || isFutureReservedKeyword(segment)) {
      logFormat(strings::notValidPath, path);
      return false;
    }
  }
  return true;
}

Value ECMAScript::lookup(const Pool& pool, const std::string& path) {
  auto it = pool.find(path);
  return it == pool.end() ? Value() : it->second;
}

bool ECMAScript::isAuthorized(const std::string& path) const {
  auto* list = config().getAuthorizedList();
  // Without a list nothing is authorized.
  if (!list) return false;
  for (const Value& entry : list->items()) {
    if (!entry.isString()) continue;
    const std::string& e = entry.asString();
    if (e == path) return true;
    if (e.size() >= 2 && e.ends_with(".*")) {
      // The entry "a.b.*" covers a.b itself and a.b.c, but not a.bc, because the dot is part of
      // the comparison.
      std::string owner = e.substr(0, e.size() - 2);
      if (path == owner || path.starts_with(owner + ".")) return true;
    }
  }
  return false;
}

// A member of a global reached through a value the text holds is authorized under the global's
// own path, so an alias grants nothing the path itself would not.
bool ECMAScript::checkMember(const Value& scope, std::string_view segment) {
  // What the text built is never a global: no need to ask for a global path.
  if (!config().security() || owns(scope)) return true;
  // An empty path means that the value is no known global, so its members need no authorization.
  std::string owner = GlobalScope::pathOf(scope);
  if (owner.empty()) return true;
  std::string path = owner + "." + std::string(segment);
  if (isAuthorized(path)) return true;
  // Leaves the full path for the caller, which passes it to `refuse`; `checkMember` itself reports
  // nothing.
  _refused = path;
  return false;
}

Value ECMAScript::member(const Value& scope, std::string_view segment) const {
  // Callers walking a path must stop at null or undefined before the next step, or this raises.
  // Other values that are not objects simply have no members.
  if (scope.isNullish()) runtime::throwNullReference();
  if (!scope.isObject()) return Value();
  runtime::Object* o = scope.asObject().get();
  // A plain object gives undefined for a name it lacks: one look-up answers.
  if (typeid(*o) == typeid(runtime::DynamicObject))
    return static_cast<runtime::DynamicObject*>(o)->get(segment);
  // The limit of 4294967294 keeps the conversion to 32 bits within range, however many digits the
  // segment has.
  if (auto* a = isIndex(segment) ? scope.as<runtime::Array>() : nullptr)
    return a->get(static_cast<uint32_t>(std::min(runtime::toNumber(segment), 4294967294.0)));
  return o->hasProperty(segment) ? o->getProperty(segment) : Value();
}

// Literals and variables of the text count as owned. Arrays and objects returned by calls are
// followed in `_built` too, but marked as not changeable.
bool ECMAScript::owns(const Value& v) const {
  return v.isObject() && _built.isChangeable(v.asObject().get());
}

// Fails in two ways that callers tell apart: `_refused` is set when the owner does not belong to
// the text, and left alone when only the index is too large, which is logged here.
bool ECMAScript::store(const Value& owner, std::string_view segment, const Value& v,
                       const std::string& path) {
  if (!owns(owner)) {
    _refused = path;
    return false;
  }
  if (auto* a = isIndex(segment) ? owner.as<runtime::Array>() : nullptr) {
    double index = runtime::toNumber(segment);
    // Bounds how far a single assignment can stretch an array; the largest index accepted is
    // maxLength - 1.
    if (index >= maxLength) {
      log("\"" + path + "\" is past the largest array index esl text may write (" +
          std::to_string(maxLength - 1) + ")");
      return false;
    }
    a->set(static_cast<uint32_t>(index), v);
    return true;
  }
  owner.asObject()->setProperty(segment, v);
  return true;
}

// Scopes.

// A variable of the text is its own entry of `localscope`, so the local pool keeps member paths
// only: a text of many variables holds each once.
Value ECMAScript::localValue(const std::string& path) const {
  return path.find('.') == std::string::npos ? localscope->get(path) : lookup(_localPool, path);
}

void ECMAScript::recordLocal(const std::string& path, const Value& v) {
  if (path.find('.') != std::string::npos) _localPool[path] = v;
}

// Only whole paths are recorded in the pools: recording every leading part would cost the
// square of the path's length.
bool ECMAScript::_doesExistInLocalScope(const std::string& path, const Segments& segments) {
  // A member path found earlier is answered from the pool without walking it again.
  if (!localValue(path).isNullish()) return true;
  Value scope(localscope);
  for (std::string_view segment : segments) {
    // Asked before the member is read, so a global reached through a variable is not touched
    // without authorization. A false result with `_refused` set means refused, otherwise absent.
    if (!checkMember(scope, segment)) return false;
    scope = member(scope, segment);
    // Null counts as absent here, and stopping now also keeps `member` from raising on the next
    // segment.
    if (scope.isNullish()) return false;
  }
  recordLocal(path, scope);
  return true;
}

bool ECMAScript::_doesExistInGlobalScope(const std::string& path, const GlobalScope::Root& root) {
  // Only undefined counts as missing for globals, so a global holding null is found.
  if (!lookup(_globalPool, path).isUndefined()) return true;
  if (root.length == 0) return false;
  Value scope = root.definition;
  if (root.length < path.size()) {
    // The root covers the first `length` characters, and one more is skipped for the dot: with the
    // path a.B.c and a root of length 3, the rest is c.
    for (std::string_view segment : _pathAsArray(std::string_view(path).substr(root.length + 1))) {
      scope = member(scope, segment);
      if (scope.isUndefined()) return false;
    }
  }
  _globalPool[path] = scope;
  return true;
}

// Fills in missing levels with empty objects: if a exists, a.b.c adds b to a and then c to b.
// Levels already there are kept.
bool ECMAScript::_createPath(const std::string& path, const Segments& segments) {
  Value scope(localscope);
  for (std::string_view segment : segments) {
    Value v = member(scope, segment);
    if (v.isNullish()) {
      auto created = runtime::make<runtime::DynamicObject>();
      if (!store(scope, segment, Value(created), path)) return false;
      // Added at once, because the next round stores into this object and `store` accepts only
      // owned ones. It also makes the newest object the last entry, as `dropIfLastAndUnheld`
      // needs.
      _built.add(created, true);
      v = Value(created);
    }
    scope = v;
  }
  recordLocal(path, scope);
  return true;
}

// Resolution of a word that names something.

Value ECMAScript::resolve(const std::string& pre, std::string b) {
  bool isNew = b == "new";
  if (isNew) {
    ++_inConstructor;
    _scanWhiteSpace();
    b = _scanPath();
  }
  // An earlier word's refusal must not be reported for this one.
  _refused.clear();
  // A path has one segment more than it has dots, so up to `maxPathSegments` segments pass.
  // Counting comes before splitting.
  if (std::count(b.begin(), b.end(), '.') >= maxPathSegments) {
    log("path longer than " + std::to_string(maxPathSegments) + " segments");
    return dropUse(isNew);
  }
  const Segments segments = _pathAsArray(b);
  // Authorization is decided on the text before anything global is looked at.
  GlobalScope::Root root = GlobalScope::root(b);
  bool globalRoot = root.length > 0;
  if (globalRoot && config().security() && !isAuthorized(b))
    return refuse(b, useAfterPath(isNew), isNew);
  bool global = globalRoot && _doesExistInGlobalScope(b, root);
  bool local = false;
  // A global name is never shadowed or extended by a variable of the text.
  if (globalRoot && !global) {
    // Assigning to an unknown name below a global root is refused. Merely reading one falls
    // through to the "not found" message below.
    if (useAfterPath(isNew) == Use::Reference && ch == '=') return refuse(b, Use::Reference, isNew);
  } else if (!global) {
    if (_doesExistInLocalScope(b, segments)) {
      local = true;
      _singleValue = false;
    } else if (!_refused.empty()) {
      return refuse(_refused, useAfterPath(isNew), isNew);
    } else if (!b.empty() && isValidPath(b, segments) && !_inAssignement && _inConstructor == 0) {
      // Creation happens only where a statement starts, not in assigned values or constructor
      // arguments: in a = c with c unknown, a is created, while c is logged and gives the
      // undefined value.
      if (!_createPath(b, segments))
        return _refused.empty() ? dropUse(isNew) : refuse(_refused, useAfterPath(isNew), isNew);
      local = true;
      _singleValue = false;
    }
  }
  if (!_inAssignement && _hasAssignment) {
    if (local)
      _scanLocalAssignement(b, segments);
    else if (global)
      _scanGlobalAssignement(b);
    // Set when the assignment met an owner the text may not change, or a global. The right side
    // has been read by then.
    if (!_refused.empty()) return refuse(_refused, Use::Reference, isNew);
  }
  if (!global && !local) {
    log(b + " not found in MEMORY!");
    endConstruction(isNew);
    return config().undefineable();
  }
  // Looked up after the assignment, so the statement a = 5 gives 5 and not the empty object that a
  // was created with.
  const Value named = global ? lookup(_globalPool, b) : localValue(b);
  Value value = named;
  if (ch == '(')
    value = _scanFunction(b, named, isNew);
  else
    endConstruction(isNew);
  return pre == "-" ? Value(-value.toNumber()) : value;
}

void ECMAScript::endConstruction(bool isNew) {
  if (isNew && _inConstructor > 0) --_inConstructor;
}

ECMAScript::Use ECMAScript::useAfterPath(bool isNew) {
  // The use picks the message to log; a construction is known from `new` and needs no look ahead.
  if (isNew) return Use::Construct;
  _scanWhiteSpace();
  return ch == '(' ? Use::Call : Use::Reference;
}

// A refused path gives nothing; what belongs to its use is read and dropped.
Value ECMAScript::refuse(std::string path, Use use, bool isNew) {
  logFormat(use == Use::Construct ? strings::notAuthorizedConstructor
            : use == Use::Call    ? strings::notAuthorizedFunction
                                  : strings::notAuthorizedExternalReference,
            path);
  return dropUse(isNew);
}

// Reads what follows the path so that scanning resumes behind it. Arguments and the assigned value
// are evaluated as usual, but their results are dropped.
Value ECMAScript::dropUse(bool isNew) {
  _refused.clear();
  _scanWhiteSpace();
  if (ch == '(') {
    std::vector<Value> dropped;
    scanArguments(dropped);
  } else if (ch == '=' && !_inAssignement) {
    advance();
    readAssignedValue(true);
  }
  endConstruction(isNew);
  return config().undefineable();
}

// Assignments.

Value ECMAScript::readAssignedValue(bool lineBreakEnds) {
  bool outer = _inAssignement;
  _inAssignement = true;
  Value v;
  if (lineBreakEnds) {
    _scanWhiteSpace();
    if (isLineTerminator(ch)) {
      log("assignement = without RHS !");
      _inAssignement = outer;
      return noValue();
    }
  } else {
    _scanSeparators();
  }
  v = orUndefineable(_scanValue());
  _inAssignement = outer;
  return v;
}

void ECMAScript::_scanRootLocalAssignement(const std::string& name) {
  _scanWhiteSpace();
  if (ch != '=') return;
  _singleValue = false;
  advance();
  Value v = readAssignedValue(false);
  Value replaced = localscope->get(name);
  localscope->set(name, v);
  // The empty object the name was created with, unless the value read took it.
  auto* created = replaced.as<runtime::DynamicObject>();
  if (created && created->size() == 0) {
    // This reference has to go first: with it the count would be 2 instead of the list's own 1,
    // and the unused object would stay listed.
    replaced = Value();
    _built.dropIfLastAndUnheld(created);
  }
}

void ECMAScript::_scanLocalAssignement(const std::string& path, const Segments& segments) {
  if (segments.size() == 1) return _scanRootLocalAssignement(path);
  Value owner = localscope->get(segments.front());
  // Walks to the holder of the last segment, so for a.b.c the loop ends at a.b. A missing level
  // ends the assignment.
  for (size_t i = 1; i + 1 < segments.size(); ++i) {
    if (owner.isNullish()) return;
    owner = member(owner, segments[i]);
  }
  if (owner.isNullish()) return;
  _scanWhiteSpace();
  if (ch != '=') return;
  _singleValue = false;
  advance();
  Value v = readAssignedValue(false);
  if (!store(owner, segments.back(), v, path)) return;
  // The pool may still hold the empty object recorded by `_createPath`, so it is overwritten with
  // what the owner now gives.
  recordLocal(path, member(owner, segments.back()));
}

// Global objects are read-only: an assignment to one is read and refused.
void ECMAScript::_scanGlobalAssignement(const std::string& path) {
  _scanWhiteSpace();
  if (ch != '=') return;
  advance();
  readAssignedValue(true);
  // Set after the value is read, because each word in it passes through `resolve`, which clears
  // `_refused`.
  _refused = path;
}

// Construction and calls.

bool ECMAScript::scanArguments(std::vector<Value>& args) {
  _scanWhiteSpace();
  advance();
  _scanSeparators();
  while (ch != end) {
    if (ch == ')') {
      advance();
      return true;
    }
    if (args.size() >= maxArguments) {
      halt("more than " + std::to_string(maxArguments) + " arguments");
      return false;
    }
    uint32_t before = pos;
    args.push_back(orUndefineable(_scanValue()));
    _scanSeparators();
    if (ch == ',') {
      advance();
      _scanSeparators();
      // `ch` is the last character of the text here, so no closing parenthesis can follow.
      if (pos == _source.size() && ch != ')') return false;
    } else if (pos == before && ch != ')') {
      // Nothing here reads as a value, so the list cannot go on.
      return false;
    }
  }
  return false;
}

Value ECMAScript::_scanFunction(const std::string& fcnPath, const Value& target, bool isNew) {
  bool isClass = target.as<runtime::ClassInfo>() != nullptr;
  std::vector<Value> args;
  // The arguments are read before the target is checked, so a call to something missing is still
  // passed over as a whole.
  if (!scanArguments(args)) {
    if (!_halted)
      log("unterminated parenthesis, check your function/constructor \"" + fcnPath + "\"");
    endConstruction(isNew);
    return config().undefineable();
  }
  if (!isClass && target.isNullish()) {
    logFormat(strings::doesNotExist, fcnPath);
    endConstruction(isNew);
    return config().undefineable();
  }
  Value value;
  if (isNew) {
    // The arguments are done, so the names that follow, as in chained calls, are no longer part of
    // the construction.
    endConstruction(isNew);
    value = construct(target, args);
  } else {
    value = call(fcnPath, target, args);
  }
  // Chained calls: each member of the value returned is called in turn.
  while (ch == '.' && !isNoValue(value)) {
    advance();
    std::string path = _scanPath();
    std::string name = lastSegment(path);
    // The member is checked under the path of the value returned, before it is read. The last
    // argument is false because the construction has already been closed.
    if (!checkMember(value, name)) return refuse(_refused, Use::Call, false);
    Value function = member(value, name);
    if (ch != '(') {
      log("unterminated parenthesis, check your function/constructor \"" + path + "\"");
      return config().undefineable();
    }
    args.clear();
    if (!scanArguments(args)) {
      if (!_halted)
        log("unterminated parenthesis, check your function/constructor \"" + path + "\"");
      return config().undefineable();
    }
    value = call(path, function, args);
  }
  return value;
}

Value ECMAScript::construct(const Value& target, const std::vector<Value>& args) {
  auto* c = target.as<runtime::ClassInfo>();
  // A class held in a variable is checked under its own path.
  if (c && config().security() && !isAuthorized(GlobalScope::pathOf(target))) {
    logFormat(strings::notAuthorizedConstructor, GlobalScope::pathOf(target));
    return config().undefineable();
  }
  try {
    if (!c)
      runtime::raise<runtime::TypeError>("Instantiation attempted on a non-constructor.", 1007);
    Value made = Reflection::invokeClass(*c, runtime::make<runtime::Array>(args));
    checkSize(made);
    _built.addIfOnlyHeld(made);
    return made;
  } catch (const runtime::Exception& e) {
    // An exception carrying an error object is logged and the reading goes on with the undefined
    // value; one without it is passed on.
    if (!e.error()) throw;
    log("malformed ctor - " + e.error()->toString());
    return config().undefineable();
  }
}

// Has no handler of its own, in contrast to `construct`: an error raised by the function or by the
// checks here leaves the reader and ends the evaluation.
Value ECMAScript::call(const std::string& fcnPath, const Value& function,
                       const std::vector<Value>& args) {
  if (!config().allowFunctionCall()) {
    if (config().verbose())
      logFormat(strings::notFunctionCallAllowed, fcnPath, runtime::make<runtime::Array>(args));
    return config().undefineable();
  }
  auto* f = function.as<runtime::Function>();
  if (!f) runtime::raise<runtime::TypeError>(fcnPath + " is not a function.", 1006);
  Value result = f->call(args);
  checkSize(result);
  _built.addIfOnlyHeld(result);
  return result;
}

// Bounds what a call or constructor may hand to the text. Arrays are measured in items, strings in
// bytes.
void ECMAScript::checkSize(const Value& v) {
  auto* a = v.as<runtime::Array>();
  if ((a && a->length() > maxLength) || (v.isString() && v.asString().size() > maxLength))
    runtime::raise<runtime::RangeError>("The value is larger than esl text may build.");
}

RUNTIME_DEFINE_CLASS(ECMAScript, "system.serializers.esl::ECMAScript",
                     c.base<runtime::Object>().factory<std::string>())

}  // namespace syslib::serializers::esl
