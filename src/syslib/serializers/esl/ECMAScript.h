#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/core/Array.h"
#include "runtime/core/ClassInfo.h"
#include "runtime/core/Conversions.h"
#include "runtime/core/DynamicObject.h"
#include "syslib/serializers/esl/BuiltObjects.h"
#include "syslib/serializers/esl/GlobalScope.h"

namespace syslib::serializers::esl {

// Reads esl text (literals, dotted paths, `new`, calls and assignments) into a value. Global
// names are read-only and used only when the configuration authorizes their path; text builds
// and changes only its own variables.
class ECMAScript : public runtime::Object {
  RUNTIME_CLASS
 public:
  // Deepest nesting of values, argument lists included.
  static constexpr int maxDepth = 256;
  // Largest array index written and largest array or string a call or construction may yield.
  static constexpr uint32_t maxLength = 1u << 20;
  // Longest argument list and longest path (in segments) a text may write.
  static constexpr uint32_t maxArguments = 1u << 16;
  static constexpr int maxPathSegments = maxDepth;

  explicit ECMAScript(const std::string& source);
  // Lets go of what the text built; see BuiltObjects.
  ~ECMAScript() override;

  // The value of `source`; never throws: a failure is logged and gives undefined.
  static runtime::Value evaluate(const std::string& source);
  // The text of every comment met by the latest evaluation.
  static std::string& comments();

  std::string source() const { return runtime::toUtf8(_source); }
  runtime::Value eval();
  std::string getChar() const { return getCharAt(pos); }
  std::string getCharAt(uint32_t at) const;
  std::string next();
  bool hasMoreChar() const { return pos < _source.size(); }
  void log(const std::string& str);
  static bool isDigitNumber(const std::string& num);
  static bool isIdentifierStart(const std::string& c) { return isIdentifierStart(unit(c)); }
  static bool isIdentifierPart(const std::string& c) { return isIdentifierPart(unit(c)); }
  static bool isLineTerminator(const std::string& c) { return isLineTerminator(unit(c)); }
  bool isReservedKeyword(std::string_view identifier);
  bool isFutureReservedKeyword(std::string_view identifier);
  bool isValidPath(const std::string& path);

  runtime::Ref<runtime::DynamicObject> localscope;
  uint32_t pos = 0;

 protected:
  void trace(const std::string& message);

 private:
  // The current character as a code unit; `end` once reading has passed the text.
  static constexpr int end = -1;
  enum class Use { Construct, Call, Reference };
  // Path text to value.
  using Pool = std::unordered_map<std::string, runtime::Value>;
  // The dotted parts of a path, viewing the path's text.
  using Segments = std::vector<std::string_view>;

  static int unit(const std::string& c);
  static bool isIdentifierStart(int c);
  static bool isIdentifierPart(int c);
  static bool isLineTerminator(int c);
  static bool isWhiteSpace(int c);
  static bool isDigit(int c) { return c >= '0' && c <= '9'; }
  static bool isIndex(std::string_view segment);
  static Segments _pathAsArray(std::string_view path);
  static runtime::Value lookup(const Pool& pool, const std::string& path);
  static runtime::Value noValue();
  static bool isNoValue(const runtime::Value& v);
  runtime::Value orUndefineable(const runtime::Value& v) const;

  int advance();
  void _scanSeparators();
  void _scanWhiteSpace();
  // True for a line comment, which also ends any separators after it.
  bool _scanComments();
  std::string _scanIdentifier();
  double _scanNumber();
  std::string _scanString(int quote);
  runtime::Value _scanArray();
  runtime::Value _scanObject();
  runtime::Value _scanValue();
  runtime::Value scanValueIn();
  runtime::Value _scanKeyword(const std::string& pre = "");
  runtime::Value resolve(const std::string& pre, std::string b);
  std::string _scanPath();

  bool isAuthorized(const std::string& path) const;
  bool checkMember(const runtime::Value& scope, std::string_view segment);
  runtime::Value member(const runtime::Value& scope, std::string_view segment) const;
  bool isValidPath(const std::string& path, const Segments& segments);
  runtime::Value localValue(const std::string& path) const;
  void recordLocal(const std::string& path, const runtime::Value& v);
  bool _doesExistInLocalScope(const std::string& path, const Segments& segments);
  bool _doesExistInGlobalScope(const std::string& path, const GlobalScope::Root& root);
  bool _createPath(const std::string& path, const Segments& segments);
  bool owns(const runtime::Value& v) const;
  // False when the text may not store there; `path` names the place in the messages.
  bool store(const runtime::Value& owner, std::string_view segment, const runtime::Value& v,
             const std::string& path);
  void _scanRootLocalAssignement(const std::string& name);
  void _scanLocalAssignement(const std::string& path, const Segments& segments);
  void _scanGlobalAssignement(const std::string& path);
  runtime::Value readAssignedValue(bool lineBreakEnds);
  // Reads a parenthesised list; false when it is unterminated.
  bool scanArguments(std::vector<runtime::Value>& args);
  // `target`: the value the path names.
  runtime::Value _scanFunction(const std::string& fcnPath, const runtime::Value& target,
                               bool construct);
  runtime::Value construct(const runtime::Value& target, const std::vector<runtime::Value>& args);
  runtime::Value call(const std::string& fcnPath, const runtime::Value& function,
                      const std::vector<runtime::Value>& args);
  Use useAfterPath(bool isNew);
  runtime::Value refuse(std::string path, Use use, bool isNew);
  // Reads and drops the argument list or assigned value that follows a path given nothing.
  runtime::Value dropUse(bool isNew);
  void endConstruction(bool isNew);
  void halt(const std::string& reason);
  static void checkSize(const runtime::Value& v);
  template <class... A>
  void logFormat(const char* message, A&&... values);

  // Objects and arrays made by this text: the only ones it may change.
  BuiltObjects _built;
  int _inConstructor = 0;
  Pool _localPool;
  // Names met by this evaluation only, so no value is shared between texts.
  Pool _globalPool;
  std::u16string _source;
  // Whether an assignment can follow a path at all.
  bool _hasAssignment = false;
  bool _halted = false;
  bool _singleValue = true;
  bool _inAssignement = false;
  int ch = end;
  int _depth = 0;
  // The global path a walk through a held value was refused, if any.
  std::string _refused;
};

}  // namespace syslib::serializers::esl
