/*
 * Gathers fixed message texts as compile-time constants, with no state and nothing to set up. A
 * text with numbered slots needs its values in slot order, while one without slots can be used as
 * it stands.
 */
#pragma once

namespace syslib::serializers::esl {

// The messages of the esl reader; "{0}" to "{2}" are filled by the formatter.
class strings {
 public:
  static constexpr const char* requirePairValue = "multiSerialize require pairs of values";
  // {0} is the offending name, and {1} and {2} are the two places of the pair. For 7, 2 and 3 the
  // text reads: name "7" is not a string, pair[2,3] is ignored.
  static constexpr const char* pairIsIgnored =
      "name \"{0}\" is not a string, pair[{1},{2}] is ignored";
  static constexpr const char* reservedKeyword = "\"{0}\" is a reserved keyword";
  static constexpr const char* futurReservedKeyword = "\"{0}\" is a future reserved keyword";
  static constexpr const char* notValidPath = "\"{0}\" is not a valid path";
  static constexpr const char* unterminatedComment = "unterminated comment";
  static constexpr const char* notValidConstructor = "\"{0}\" is not a valid constructor";
  static constexpr const char* doesNotExist = "\"{0}\" does not exists";
  static constexpr const char* errorArray = "bad array (unterminated array)";
  static constexpr const char* errorComment = "syntax error (comment)";
  static constexpr const char* errorConstructor = "bad constructor";
  static constexpr const char* errorIdentifier = "bad identifier";
  static constexpr const char* errorLineTerminator = "bad string (found line terminator in string)";
  // Speaks of a number whose value is not finite; badly written hexadecimal has its own text,
  // `malformedHexadecimal`.
  static constexpr const char* errorNumber = "bad number (not finite)";
  static constexpr const char* errorObject = "bad object (unterminated object)";
  static constexpr const char* errorString = "bad string (unterminated string)";
  static constexpr const char* malformedHexadecimal = "bad number (malformed hexadecimal)";
  static constexpr const char* extRefDoesNotExist = "external reference \"{0}\" does not exists";
  static constexpr const char* errorKeyword = "syntax error";
  // The "not authorized" texts are kept apart from "not valid" and "does not exists", so a refused
  // name can be told from a wrong or unknown one.
  static constexpr const char* notAuthorizedConstructor =
      "\"{0}\" is not an authorized constructor";
  static constexpr const char* notAuthorizedExternalReference =
      "\"{0}\" is not an authorized external reference";
  static constexpr const char* notAuthorizedPath = "\"{0}\" is not an authorized path";
  static constexpr const char* notValidFunction = "\"{0}\" is not a valid function";
  static constexpr const char* errorFunction = "bad function";
  // {0} is the function's name, and {1} goes between the parentheses as the text of its arguments.
  static constexpr const char* notFunctionCallAllowed =
      "function call \"{0}( {1} )\"is not allowed";
  static constexpr const char* notAuthorizedFunction = "\"{0}\" is not an authorized function";
};

}  // namespace syslib::serializers::esl
