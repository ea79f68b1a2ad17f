/*
 * Checks how raw player, version and operating system strings are turned into host and platform
 * descriptions, and how TraceConsole gathers and formats output. The Environment parsing functions
 * are static, so tables of strings can be fed in without depending on the machine. The shared
 * environment object is used just for its cached results and its line ending.
 */
#include <gtest/gtest.h>

#include "runtime/core/Error.h"
#include "syslib/Environment.h"
#include "syslib/diagnostics/TraceConsole.h"

using runtime::make;
using runtime::Value;
using syslib::Environment;
using syslib::hosts::HostID;
using syslib::hosts::PlatformID;

TEST(Environment, HostKinds) {
  // Pairs a player type with the shared identifier expected for it. Matching is case-sensitive:
  // "desktop" is unknown although "Desktop" is Air.
  struct Case {
    std::string playerType;
    const runtime::Ref<HostID>& id;
  } cases[] = {{"Desktop", HostID::Air()},
               {"PlugIn", HostID::Flash()},
               {"StandAlone", HostID::Flash()},
               {"AVMPlus", HostID::Tamarin()},
               {"RedTamarin", HostID::RedTamarin()},
               {"desktop", HostID::Unknown()},
               {"", HostID::Unknown()}};
  for (const auto& c : cases) EXPECT_EQ(Environment::hostIdOf(c.playerType), c.id) << c.playerType;
}

TEST(Environment, HostVersions) {
  // Pairs a comma-separated version text with its dotted form. The third part is capped at 255, so
  // 900 becomes 255. The WIN and MAC rows keep their major number, while the LNX and IOS rows give
  // 0.
  struct Case {
    std::string text, version;
  } cases[] = {{"WIN 11,2,202,235", "11.2.202.235"},
               {"MAC 10,0,2,54", "10.0.2.54"},
               {"LNX 9,0,115,0", "0.0.115.0"},
               {"IOS 11,9,900,152", "0.9.255.152"}};
  for (const auto& c : cases)
    EXPECT_EQ(Environment::hostVersionOf(c.text)->toString(4), c.version) << c.text;
}

TEST(Environment, PlatformKinds) {
  // The name may be followed by a release or processor, as in "Linux 3.2 arm"; an iPhone system
  // falls under Unknown.
  struct Case {
    std::string os;
    const runtime::Ref<PlatformID>& id;
  } cases[] = {{"Windows 7", PlatformID::Windows()},
               {"Mac OS 10.6.8", PlatformID::Macintosh()},
               {"Linux 3.2 arm", PlatformID::Unix()},
               {"iPhone OS 7.1 iPad3,4", PlatformID::Unknown()},
               {"web", PlatformID::Web()}};
  for (const auto& c : cases) EXPECT_EQ(Environment::platformIdOf(c.os), c.id) << c.os;
  EXPECT_EQ(Environment::operatingSystemOf("web")->version()->toString(), "2");
  EXPECT_EQ(Environment::operatingSystemOf("Windows 7")->version()->toString(), "0");
  EXPECT_EQ(Environment::operatingSystemOf("Windows 7")->toString(), "Windows");
}

TEST(Environment, CachedDescriptions) {
  auto& env = syslib::environment();
  // Comparing the raw pointers shows that the description is built once and then reused, not
  // merely rebuilt with equal content.
  EXPECT_EQ(env.os().get(), env.os().get());
  EXPECT_EQ(env.host().get(), env.host().get());
  EXPECT_EQ(env.newLine(), "\n");
  auto host = make<syslib::hosts::Host>(HostID::Air(), make<syslib::Version>(0u, 9u, 255u, 152u));
  EXPECT_EQ(host->toString(), "Air 0.9.255.152");
  EXPECT_EQ(HostID::Air()->toSource(), "system.hosts.HostID.Air");
}

TEST(TraceConsole, BuffersUntilWriteLine) {
  syslib::diagnostics::TraceConsole console;
  // With several arguments the first is a format, so "{0}-{1}" with 1 and 2 prints "1-2". A lone
  // argument is written as it stands, and "{0}" keeps its braces.
  Value a[] = {"a"}, b[] = {"b"}, c[] = {"c"}, format[] = {"{0}-{1}", 1, 2}, single[] = {"{0}"};
  testing::internal::CaptureStdout();
  console.write(a);
  console.write(b);
  console.writeLine(c);
  // Without arguments this adds just a line end, which gives the empty line in the expected
  // output.
  console.writeLine();
  console.write(format);
  console.write(single);
  console.writeLine();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "abc\n\n1-2{0}\n");
}

TEST(TraceConsole, ReadingIsIllegal) {
  auto console = make<syslib::diagnostics::TraceConsole>();
  try {
    // This console is for output alone, so reading throws, and the message names the class and the
    // method.
    console->readLine();
    FAIL();
  } catch (const runtime::Exception& e) {
    EXPECT_EQ(e.error()->message(),
              "[object TraceConsole] readLine() method is illegal in this console.");
  }
  EXPECT_THROW(console->read(), runtime::Exception);
}
