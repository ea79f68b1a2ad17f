/*
 * Feeds esl texts to the reader and compares both the value, written back as compact esl text, and
 * the lines it logs. Most tests go through check(), which evaluates, writes and captures in one
 * step with the fixture's readLogged(). A text that assigns variables yields an object holding
 * them, so the effect of assignments shows in the result. Later tests press on the limits for path
 * length, nesting, argument counts, array indexes and cycles, and use Probe to see that dropped
 * values are really freed. Settings changed along the way are put back by the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "syslib/serializers/esl/EslTestSupport.h"

#include "runtime/core/ClassInfo.h"
#include "runtime/core/Date.h"

using runtime::Value;
using syslib::serializers::esl::config;
using syslib::serializers::esl::ECMAScript;

namespace esl_test {

// Counts its instances alive, so that a test sees whether what a text built was freed.
class Probe : public runtime::Object {
  RUNTIME_CLASS
 public:
  Probe() { ++alive; }
  ~Probe() override { --alive; }
  static inline int alive = 0;
};

// The registered path is what a text writes as eslTest.Probe, and the factory lets "new" build an
// instance.
RUNTIME_DEFINE_CLASS(Probe, "eslTest::Probe", c.base<runtime::Object>().factory())

}  // namespace esl_test

namespace {

struct Case {
  std::string text;
  std::string value;  // the result written as esl text
  std::string log;    // a line the reader logs, or nothing
};

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

}  // namespace

class EslReader : public syslib_test::EslTest {
 protected:
  // An empty log demands that nothing at all was printed. Otherwise the expected words must end
  // some logged line, and further lines around it are accepted.
  void check(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
      auto [value, log] = readLogged(c.text);
      // Failures quote the first 60 characters of a text, because some of the texts run to many
      // thousands.
      EXPECT_EQ(value, c.value) << c.text.substr(0, 60);
      if (c.log.empty())
        EXPECT_EQ(log, "") << c.text.substr(0, 60);
      else
        EXPECT_NE(log.find(c.log + "\n"), std::string::npos)
            << c.text.substr(0, 60) << " logged: " << log.substr(0, 300);
    }
  }
};

TEST_F(EslReader, Literals) {
  // A leading zero does not mean octal, so 012 is 12, while -0x1F is -(16 + 15) = -31. A gap in an
  // array becomes undefined, a repeated key keeps its last value, and a reserved key is dropped
  // without losing the keys beside it. An unfinished string gives an empty string, but an
  // unfinished array gives null.
  check({
      {"", "undefined", ""},
      {"   ", "undefined", ""},
      {"// only a comment", "undefined", ""},
      {"5", "5", ""},
      {" 5", "5", ""},
      {"-5", "-5", ""},
      {"+5", "5", ""},
      {"-0x1F", "-31", ""},
      {"0x", "NaN", "bad number (malformed hexadecimal)"},
      {"012", "12", ""},
      {"1.", "1", ""},
      {"1e3", "1000", ""},
      {"2.5e-1", "0.25", ""},
      {"1e999", "NaN", "bad number (not finite)"},
      {"-1e999999", "NaN", "bad number (not finite)"},
      {"-Infinity", "-Infinity", ""},
      {"Infinity", "Infinity", ""},
      {"+Infinity", "Infinity", ""},
      {"NaN", "NaN", ""},
      {"undefined", "undefined", ""},
      {"null", "null", ""},
      {"true", "true", ""},
      {"\"a\\tb\"", "\"a\\tb\"", ""},
      {"'it\\'s'", "\"it\\'s\"", ""},
      {"\"\\u0041\\x42\\q\"", "\"ABq\"", ""},
      {"\"\\u00\"", "\"\"", "bad string (unterminated string)"},
      {"\"a\nb\"", "\"ab\"", "bad string (found line terminator in string)"},
      {"\"abc", "\"\"", "bad string (unterminated string)"},
      {"[]", "[]", ""},
      {"{}", "{}", ""},
      {"[1, 2 ,3]", "[1,2,3]", ""},
      {"[1,2", "null", "bad array (unterminated array)"},
      {"[1 2]", "null", "bad array (unterminated array)"},
      {"[1,,2]", "[1,undefined,2]", ""},
      {"{a:1,b:[2]}", "{a:1,b:[2]}", ""},
      {"{ a : 1 , a : 2 }", "{a:2}", ""},
      // The failed object gives null; the statement loop then reads on at the name.
      {"{\"a\":1}", "{a:{}}", "bad object (unterminated object)"},
      {"{if:1, b:2}", "{b:2}", "\"if\" is a reserved keyword"},
      {"{int:1}", "{}", "\"int\" is a future reserved keyword"},
      {"[\"\xEF\xBF\xBC\"]", "[undefined]", ""},
  });
}

TEST_F(EslReader, CommentsAndStatements) {
  check({
      {"1 /* c */", "1", ""},
      {"/**/ 1", "1", ""},
      {"/*/ 1", "undefined", "unterminated comment"},
      {"1 / 2", "1", "syntax error (comment)"},
      {"a=1;b=2", "{a:1,b:2}", ""},
      {"1;2", "2", ""},
      {"1 2", "1", ""},
      {"1\n[5]", "5", ""},
      {"[1,\n// one\n2 /* two */]", "[1,2]", ""},
      {"1E3", "{E3:{}}", ""},
  });
  // The comments of a text are collected end to end, without the space that stood between them.
  ECMAScript::evaluate("1 /* note */ // end");
  EXPECT_EQ(ECMAScript::comments(), "/* note */// end");
  // Outside strict mode the keyword check ignores case, so Break is refused like break.
  config().setStrictMode(false);
  check({{"{Break:1, b:2}", "{b:2}", "\"Break\" is a reserved keyword"}});
}

TEST_F(EslReader, VariablesAndPaths) {
  // Once a variable exists the result is the object of variables, so the trailing "a[1]" does not
  // show as 20. A bare unknown name creates an empty object, but the same name used as a value, as
  // in "{m: q}", gives undefined and a log line. An assignment creates the missing objects along
  // its path.
  check({
      {"x = 5", "{x:5}", ""},
      {"a.b.c = 5", "{a:{b:{c:5}}}", ""},
      {"a = [10, 20]; a[1]", "{a:[10,20]}", ""},
      {"a = [10, 20]; b = a['1']", "{a:[10,20],b:20}", ""},
      {"a = {b: [{c: 3}]}; x = a[\"b\"][0].c", "{a:{b:[{c:3}]},x:3}", ""},
      {"a = {b: 1}; a.b = 2", "{a:{b:2}}", ""},
      {"q", "{q:{}}", ""},
      {"{m: q}", "{m:undefined}", "q not found in MEMORY!"},
      {"x = \n5", "{x:5}", ""},
      {"new.a", "undefined", "new.a not found in MEMORY!"},
      {"a.if = 1", "1", "\"a.if\" is not a valid path"},
  });
  // The configured value stands in both for a gap in an array and for a written undefined.
  config().setUndefineable("none");
  check({{"[1,,undefined]", "[1,\"none\",\"none\"]", ""}});
}

TEST_F(EslReader, AuthorizedGlobals) {
  // These cases run with the default list of authorized paths. Functions, constructors and plain
  // references are each checked and have their own message, and a refusal gives undefined while
  // the text is still read to its end. The last case passes 33 arguments, one more than a
  // constructor call accepts.
  check({
      {"new Date(2000, 0, 1)", "new Date(2000,0,1)", ""},
      {"Math.max(1, 2)", "2", ""},
      {"Math.max()", "-Infinity", ""},
      {"Math.min(3, NaN)", "NaN", ""},
      {"-Math.PI", "-3.141592653589793", ""},
      {"Number.MAX_VALUE", "1.7976931348623157e+308", ""},
      {"[Infinity, Number.NEGATIVE_INFINITY]", "[Infinity,-Infinity]", ""},
      {"parseInt(7)", "undefined", "\"parseInt\" is not an authorized function"},
      {"new system.data.maps.HashMap()", "undefined",
       "\"system.data.maps.HashMap\" is not an authorized constructor"},
      {"x = system.data.maps.HashMap", "{x:undefined}",
       "\"system.data.maps.HashMap\" is not an authorized external reference"},
      {"Date.UTC(2000, 0)", "undefined", "\"Date.UTC\" is not an authorized function"},
      {"Math.max(1, 2", "undefined",
       "unterminated parenthesis, check your function/constructor \"Math.max\""},
      {"nothing(1)", "undefined", "TypeError: Error #1006: nothing is not a function."},
      {"new Date(1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,"
       "31,32,33)",
       "undefined",
       "malformed ctor - ArgumentError: Reflection.invokeClass() method failed : arguments limit "
       "exceeded, you can pass a maximum of 32 arguments."},
  });
  // Without parentheses "new Date" gives the class itself rather than an instance, so a variable
  // can hold it and serve as a constructor later.
  Value date = ECMAScript::evaluate("new Date");
  EXPECT_EQ(date.as<runtime::ClassInfo>(), &runtime::Date::staticClassInfo());
  EXPECT_EQ(read("d = new Date\nx = new d(2001, 1, 2)"), "{d:{},x:new Date(2001,1,2)}");
}

TEST_F(EslReader, SecurityOffAndCallsOff) {
  // With security off, names missing from the authorized list can be called and built.
  config().setSecurity(false);
  check({
      {"parseInt(7)", "7", ""},
      {"parseFloat('2.5x')", "2.5", ""},
      {"new system.data.maps.HashMap([1], [2])", "new system.data.maps.HashMap([1],[2])", ""},
  });
  config().setSecurity(true);
  // This setting stops function calls but leaves constructors working, as the Date case shows.
  config().setAllowFunctionCall(false);
  check({
      {"Math.max(1, 2)", "undefined", "function call \"Math.max( 1,2 )\"is not allowed"},
      {"new Date(2000, 0, 1)", "new Date(2000,0,1)", ""},
  });
}

TEST_F(EslReader, HostileTextChangesNothingGlobal) {
  // Both texts open thousands of levels and never close them; the reader must stop at its depth
  // limit instead of recursing to the end.
  std::string deep(5000, '[');
  std::string calls = repeat("Math.max(", 3000);
  // A variable that stands for a global is checked under the global's own path, so d.UTC is
  // refused as Date.UTC, while m.max passes because Math.* is authorized. Assigning to a member of
  // a global is refused, but "constructor" at the start of a path is an ordinary variable name.
  // The index limit also holds in the middle of a path, as a[1048576].b shows.
  check({
      {"d = Date; d.UTC(1, 2)", "{d:{}}", "\"Date.UTC\" is not an authorized function"},
      {"m = Math; m.PI = 3", "{m:{}}", "\"m.PI\" is not an authorized external reference"},
      {"m = Math; m.max(4, 5)", "{m:{}}", ""},
      {"Math.PI = 3", "undefined", "\"Math.PI\" is not an authorized external reference"},
      {"Array.prototype.join = 5", "undefined",
       "\"Array.prototype.join\" is not an authorized external reference"},
      {"constructor.prototype.p = 1", "{constructor:{prototype:{p:1}}}", ""},
      {"Math.max(1, 2).toString()", "undefined",
       "TypeError: Error #1006: toString is not a function."},
      {"Math.PI(1)", "undefined", "TypeError: Error #1006: Math.PI is not a function."},
      {"a = []; a[4294967294] = 1", "{a:[]}",
       "\"a.4294967294\" is past the largest array index esl text may write (1048575)"},
      {"a = []; a[1048576].b = 1", "{a:[]}",
       "\"a.1048576.b\" is past the largest array index esl text may write (1048575)"},
      {deep, "null", "nesting deeper than 256 levels"},
      {repeat("{a:", 3000), "null", "nesting deeper than 256 levels"},
      {calls, "undefined", "nesting deeper than 256 levels"},
      {repeat("// c\n", 20000) + "1", "1", ""},
      {"f(1 ]", "{f:{}}", "unterminated parenthesis, check your function/constructor \"f\""},
  });
  // Read in a fresh evaluation, this proves that the refused assignments above did not alter the
  // real Math object.
  EXPECT_EQ(read("Math.PI"), "3.141592653589793");
  EXPECT_EQ(read("[Math.prototype, Array.prototype]"), "[undefined,undefined]");
}

namespace {

// Joins item("0") to item("n-1") with the separator between them: n = 2 with a comma and names
// starting in k gives "k0,k1".
std::string numbered(int n, const std::string& separator,
                     const std::function<std::string(const std::string&)>& item) {
  std::string out;
  for (int i = 0; i < n; ++i) out += (i ? separator : "") + item(std::to_string(i));
  return out;
}

}  // namespace

// Each shape once took seconds (or never finished) at this size; each step of reading is now
// linear, and what the text may ask without bound is capped. The growth is measured by
// bench_esl; here each shape must give its value and log, and a hang meets the test's timeout.
TEST_F(EslReader, HostileTextsAreReadOrRefused) {
  struct Hostile {
    // Names the case in a failure message, since the text itself is far too long to print.
    const char* shape;
    std::string text;
    std::string value;
    std::string log;
  };
  // This path has 100000 segments, the first name plus 99999 more, against a limit of 256.
  const std::string path = "a" + repeat(".a", 99999);
  // Holds 500001 arguments and the closing parenthesis; each case that uses it supplies the
  // opening one.
  const std::string manyOnes = repeat("1,", 500000) + "1)";
  const Hostile cases[] = {
      {"path read", path, "undefined", "path longer than 256 segments"},
      {"path assigned", path + " = 1", "undefined", "path longer than 256 segments"},
      {"statements", repeat("x = 1;", 200000), "{x:1}", ""},
      {"nested calls", repeat("Math.max(", 100000) + "1" + std::string(100000, ')'), "undefined",
       "nesting deeper than 256 levels"},
      {"call arguments", "Math.max(" + manyOnes, "undefined", "more than 65536 arguments"},
      {"constructor arguments", "new Date(" + manyOnes, "undefined", "more than 65536 arguments"},
      {"distinct assignments", numbered(50000, "", [](auto i) { return "v" + i + " = 1;"; }),
       "{" + numbered(50000, ",", [](auto i) { return "v" + i + ":1"; }) + "}", ""},
      {"object keys", "{" + numbered(100000, ",", [](auto i) { return "k" + i + ":" + i; }) + "}",
       "{" + numbered(100000, ",", [](auto i) { return "k" + i + ":" + i; }) + "}", ""},
      // The unknown "new" words are dropped; the class itself writes as an empty object.
      {"new chain", repeat("new ", 100000) + "Date", "{}", "new not found in MEMORY!"},
  };
  for (const Hostile& c : cases) {
    auto [value, log] = readLogged(c.text);
    EXPECT_EQ(value, c.value) << c.shape;
    if (c.log.empty()) {
      EXPECT_EQ(log, "") << c.shape;
    } else {
      // The line break is part of the search, so the message must stand at the end of a logged
      // line.
      EXPECT_NE(log.find(c.log + "\n"), std::string::npos) << c.shape;
    }
  }
}

namespace {

// The deepest nesting of braces and brackets in esl text.
int nesting(const std::string& text) {
  int depth = 0, deepest = 0;
  for (char c : text) {
    // Brackets inside strings would be counted too, so this suits texts whose strings hold none.
    // For "[{}]" the depth goes 1, 2, 1, 0 and the answer is 2.
    if (c == '{' || c == '[') deepest = std::max(deepest, ++depth);
    if (c == '}' || c == ']') --depth;
  }
  return deepest;
}

}  // namespace

TEST_F(EslReader, CyclesAreCutAndWhatNothingHoldsIsFreed) {
  // The cases need new Array(), push() and the Probe constructor, which the default authorized
  // list does not cover.
  config().setSecurity(false);
  // A cycle is cut at the member that would close it, which stays in place as undefined. This
  // holds for assignments, for cycles running through a second variable and for values that push()
  // adds to an array.
  check({
      {"a = {}; a.self = a; [a]", "{a:{self:undefined}}",
       "\"self\" is dropped: the value would contain itself"},
      {"a = []; b = {x: a}; a[0] = b", "{a:[{x:undefined}],b:{x:undefined}}",
       "\"x\" is dropped: the value would contain itself"},
      {"a = {}; a.m = new Array(); a.m.push(a)", "{a:{m:[undefined]}}",
       "\"0\" is dropped: the value would contain itself"},
      {"a = []; a.push(a)", "{a:[undefined]}", "\"0\" is dropped: the value would contain itself"},
  });
  // The count is compared with its value beforehand, not with zero, so instances left by anything
  // earlier cannot upset the result.
  const int before = esl_test::Probe::alive;
  // Each text ties a Probe into a would-be cycle; some then overwrite the variables, and the last
  // one ends in a failing call.
  for (const char* text : {
           "a = {p: new eslTest.Probe()}; a.self = a",
           "a = {p: new eslTest.Probe()}; a.self = a; a = 1",
           "a = {p: new eslTest.Probe()}; a.m = new Array(); a.m.push(a); a = 1",
           "a = [new eslTest.Probe()]; b = [a]; a[1] = b; b = 0; a = 0",
           "a = {p: new eslTest.Probe()}; a.self = a; nothing(1)",
       }) {
    Value v = ECMAScript::evaluate(text);
    // Lets go of the result before counting, so a Probe still alive must be held by something the
    // evaluation left behind.
    v = Value();
    EXPECT_EQ(esl_test::Probe::alive, before) << text;
  }
}

TEST_F(EslReader, ValuesNestNoDeeperThanTextMay) {
  // The name counts as the first segment, so chain("a", 3) is "a.s.s".
  auto chain = [](const std::string& name, int segments) {
    return name + repeat(".s", segments - 1);
  };
  // The value b already sits 200 levels down inside a, and the last path would hang another 200
  // below it. Each path is within the 256 segment limit, so it is the depth of the joined value
  // that must be caught.
  auto [value, log] =
      readLogged(chain("a", 200) + "; b = " + chain("a", 200) + "; " + "b.t" + repeat(".t", 199));
  EXPECT_LE(nesting(value), ECMAScript::maxDepth + 1);
  EXPECT_NE(log.find("is dropped: the value would nest deeper than 257 levels\n"),
            std::string::npos);
  // A chain far deeper than a recursion could free: each round goes on below the last.
  std::string text = "top = {}; b = top;";
  // Each round builds 255 levels below b and then moves b to the lowest of them, so 1000 rounds
  // would reach 255000 levels if nothing were cut.
  for (int round = 0; round < 1000; ++round) {
    std::string segment = ".r" + std::to_string(round);
    std::string path = "b" + repeat(segment, 255);
    text += path + "; b = " + path + ";";
  }
  std::string deep = read(text);
  EXPECT_LE(nesting(deep), ECMAScript::maxDepth + 1);
  // Checking just the beginning is enough here: the variables survive and top still holds an
  // object.
  EXPECT_EQ(deep.substr(0, 6), "{top:{");
}
