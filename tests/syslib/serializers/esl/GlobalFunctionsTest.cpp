/*
 * Tests the global functions that esl texts can call for URI coding, escaping and XML names. Most
 * cases look a function up in GlobalScope and call it directly, with call() folding the result or
 * the error into one string so that a table can expect either. The last test goes through the
 * reader instead, where security decides whether the functions may be called.
 */
#include <gtest/gtest.h>

#include "syslib/serializers/esl/EslTestSupport.h"

#include "runtime/core/Function.h"
#include "syslib/serializers/esl/GlobalScope.h"
#include "testkit/ErrorOf.h"

using runtime::Value;
using syslib::serializers::esl::config;
using syslib::serializers::esl::GlobalScope;

namespace {

// What the global function `name` gives for `argument` (as text), or the error it raises.
std::string call(const std::string& name, const Value& argument) {
  // An unknown name gives a null pointer here, which is reported as text so that the case fails
  // with a readable message.
  auto* f = GlobalScope::definition(name).as<runtime::Function>();
  if (!f) return "no function " + name;
  std::string result;
  std::string error = testkit::errorOf([&] { result = f->call({&argument, 1}).toString(); });
  // The helper answers "none" when nothing was thrown; any other answer is the error and takes the
  // place of the result.
  return error == "none" ? result : error;
}

struct Case {
  const char* function;
  Value argument;
  std::string expected;
};

void check(std::initializer_list<Case> cases) {
  for (const Case& c : cases)
    EXPECT_EQ(call(c.function, c.argument), c.expected)
        << c.function << "(" << c.argument.toString() << ")";
}

// The short form in which call() returns the error for a malformed URI: its type and number.
const std::string kMalformed = "URIError 1052";
// U+D800 on its own, as the runtime's strings carry it.
const std::string kLoneHigh = "\xED\xA0\x80";
const std::string kLoneLow = "\xED\xB0\x80";

}  // namespace

TEST(EslGlobalFunctions, EncodeUri) {
  // encodeURI leaves characters with a meaning in a URI alone, while encodeURIComponent escapes
  // them too. Other characters are escaped byte by byte from their UTF-8 form, so U+20AC gives
  // three escapes. Half of a surrogate pair has no such form and is an error.
  check({
      {"encodeURI", "http://a.b/c d?x=1&y=\xC3\xBC#f", "http://a.b/c%20d?x=1&y=%C3%BC#f"},
      {"encodeURI", ";/?:@&=+$,#-_.!~*'()", ";/?:@&=+$,#-_.!~*'()"},
      {"encodeURI", "%<>\"[]{}|\\^`", "%25%3C%3E%22%5B%5D%7B%7D%7C%5C%5E%60"},
      {"encodeURI", "\xE2\x82\xAC", "%E2%82%AC"},
      {"encodeURI", "\xF0\x9F\x98\x80", "%F0%9F%98%80"},
      {"encodeURI", "a" + kLoneHigh, kMalformed},
      {"encodeURI", kLoneLow + "a", kMalformed},
      {"encodeURI", Value(), "undefined"},
      {"encodeURIComponent", ";/?:@&=+$,#", "%3B%2F%3F%3A%40%26%3D%2B%24%2C%23"},
      {"encodeURIComponent", "-_.!~*'() A", "-_.!~*'()%20A"},
      {"encodeURIComponent", "\xF0\x9F\x98\x80", "%F0%9F%98%80"},
      {"encodeURIComponent", kLoneHigh, kMalformed},
  });
}

TEST(EslGlobalFunctions, DecodeUri) {
  check({
      {"decodeURI", "%41%c3%bc%E2%82%AC", "A\xC3\xBC\xE2\x82\xAC"},
      // The escapes of reserved characters stay, in the case they were written.
      {"decodeURI", "%3B%2f%3F%3A%40%26%3D%2B%24%2C%23%20", "%3B%2f%3F%3A%40%26%3D%2B%24%2C%23 "},
      {"decodeURI", "%F0%9F%98%80", "\xF0\x9F\x98\x80"},
      {"decodeURI", "no escapes", "no escapes"},
      {"decodeURIComponent", "%3B%2F%3f%23", ";/?#"},
      {"decodeURIComponent", "%F0%9F%98%80", "\xF0\x9F\x98\x80"},
  });
  // Covers cut-off escapes, digits that are not hex, stray or missing continuation bytes, overlong
  // forms such as %C0%80, the surrogate %ED%A0%80, and %F4%90%80%80, which would be U+110000, just
  // past the last code point. Both functions must refuse each of them.
  for (const char* bad :
       {"%", "%4", "%G1", "a%1", "%80", "%C3", "%C3%", "%C3%41", "%C3A1", "%C0%80", "%E0%80%80",
        "%ED%A0%80", "%F4%90%80%80", "%F8%80%80%80%80", "%FF"}) {
    check({{"decodeURI", bad, kMalformed}, {"decodeURIComponent", bad, kMalformed}});
  }
  EXPECT_EQ(testkit::describedErrorOf([] {
              Value bad("%");
              GlobalScope::definition("decodeURI").as<runtime::Function>()->call({&bad, 1});
            }),
            "URIError: Invalid URI passed to decodeURI function.");
}

TEST(EslGlobalFunctions, EscapeAndUnescape) {
  // Unlike the URI functions, these work on UTF-16 units: one up to 0xFF becomes %XX, so U+00FC is
  // %FC, and a larger one becomes %uXXXX. U+1F600 therefore takes two escapes, D83D and DE00.
  check({
      {"escape", "AZaz09@*_+-./", "AZaz09@*_+-./"},
      {"escape", "a b&=\xC3\xBC", "a%20b%26%3D%FC"},
      {"escape", "\xE2\x82\xAC", "%u20AC"},
      {"escape", "\xF0\x9F\x98\x80", "%uD83D%uDE00"},
      {"escape", Value(), "undefined"},
      {"unescape", "a%20b%FC%u20ac", "a b\xC3\xBC\xE2\x82\xAC"},
      {"unescape", "%uD83D%uDE00", "\xF0\x9F\x98\x80"},
      // What is no escape stays as it is.
      {"unescape", "%zz%u12%4%u%", "%zz%u12%4%u%"},
  });
}

TEST(EslGlobalFunctions, IsXmlName) {
  // Some characters may continue a name but not start it, such as digits, the hyphen, the dot and
  // U+00B7. A colon is refused anywhere, and undefined is no name although null passes.
  check({
      {"isXMLName", "a", "true"},
      {"isXMLName", "_x.y-z1", "true"},
      {"isXMLName",
       "\xC3\xBC"
       "ber",
       "true"},
      {"isXMLName", "a\xC2\xB7", "true"},
      {"isXMLName",
       "\xC2\xB7"
       "a",
       "false"},
      {"isXMLName", "1a", "false"},
      {"isXMLName", "-a", "false"},
      {"isXMLName", ".a", "false"},
      {"isXMLName", "a:b", "false"},
      {"isXMLName", "a b", "false"},
      {"isXMLName", "", "false"},
      {"isXMLName", Value(), "false"},
      {"isXMLName", runtime::null, "true"},
  });
}

// Needs a suite name of its own, because GoogleTest does not let TEST and TEST_F share one.
class EslGlobalFunctionsInText : public syslib_test::EslTest {};

TEST_F(EslGlobalFunctionsInText, CalledWhenSecurityAllows) {
  EXPECT_EQ(readLogged("escape('a b')"),
            std::make_pair(std::string("undefined"),
                           std::string("\"escape\" is not an authorized function\n")));
  config().setSecurity(false);
  EXPECT_EQ(read("[encodeURIComponent('a b'), decodeURI('%41'), unescape('%u0041'), "
                 "isXMLName('x')]"),
            "[\"a%20b\",\"A\",\"A\",true]");
  // %E0 opens a three-byte sequence that never continues. The error raised inside the function
  // does not leave the reader; it is logged and the call gives undefined.
  auto [value, log] = readLogged("decodeURIComponent('%E0')");
  EXPECT_EQ(value, "undefined");
  EXPECT_NE(log.find("URIError: Error #1052: Invalid URI passed to decodeURIComponent function."),
            std::string::npos);
}
