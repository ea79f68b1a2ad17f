/*
 * Covers the command line and the runs it leads to: which options parse and which are refused, how
 * large a screen may be, what a headless run draws, and how a bad input script is reported. The
 * parsing tests need no window, while the others pass the parsed options to a Launcher and run it
 * in this process. Failures are expected as exceptions, whose text is checked where the user would
 * read it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "Launcher.h"
#include "platform/display/ImageCodec.h"
#include "runtime/core/Error.h"

using platform::display::ImageCodec;

TEST(LaunchOptions, ParsesTheTestingOptions) {
  auto o = LaunchOptions::parse({"--screen", "320x480", "--headless", "--fixed-step", "--seed", "7",
                                 "--frames", "3", "--screenshot", "s.png", "--input", "in.txt"});
  EXPECT_EQ(o.width, 320);
  EXPECT_EQ(o.height, 480);
  EXPECT_TRUE(o.headless && o.fixedStep);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.frames, 3);
  EXPECT_EQ(o.screenshot, "s.png");
  EXPECT_EQ(o.input, "in.txt");
  EXPECT_EQ(LaunchOptions::parse({}).width, 720);  // 3:4, the shape the layout is made for
  EXPECT_EQ(LaunchOptions::parse({}).height, 960);
  EXPECT_TRUE(LaunchOptions::parse({"--help"}).help);
  EXPECT_TRUE(LaunchOptions::parse({"--trace"}).trace);
  EXPECT_FALSE(LaunchOptions::parse({}).trace);
  // Each list breaks one rule: no height, a width of zero, a negative or zero frame count, a
  // missing value, an unknown option, and a side that is too long. The last has only 90,000
  // pixels, so the pixel limit alone would let it through.
  for (std::vector<std::string> bad :
       std::vector<std::vector<std::string>>{{"--screen", "320"},
                                             {"--screen", "0x10"},
                                             {"--frames", "-1"},
                                             {"--frames", "0"},
                                             {"--seed"},
                                             {"--bogus"},
                                             {"--screen", "9000x10"}}) {
    EXPECT_THROW(LaunchOptions::parse(bad), runtime::Exception) << bad[0];
  }
}

// The stage must fit a picture (16,777,215 pixels at most), or screenshots and drawing fail.
TEST(LaunchOptions, RefusesScreensLargerThanAPicture) {
  // These two lie just under the limit: 4096 * 4095 = 16,773,120 and 8191 * 2048 = 16,775,168.
  // Below, 4096 * 4096 = 16,777,216 is over by a single pixel.
  EXPECT_EQ(LaunchOptions::parse({"--screen", "4096x4095"}).height, 4095);
  EXPECT_EQ(LaunchOptions::parse({"--screen", "8191x2048"}).width, 8191);
  for (const char* size : {"4096x4096", "8191x8191", "5000x3400"}) {
    // Stays empty when nothing is thrown, and then both searches below fail.
    std::string message;
    try {
      LaunchOptions::parse({"--screen", size});
    } catch (const runtime::Exception& e) {
      message = e.error()->message();
    }
    EXPECT_NE(message.find(std::string("--screen ") + size + " has"), std::string::npos) << size;
    EXPECT_NE(message.find("at most 16777215 fit a picture"), std::string::npos) << message;
  }
}

TEST(Launcher, HeadlessScreenshotShowsTheLaunchMovieOverTheEngine) {
  std::string path = (std::filesystem::temp_directory_path() / "clinic_launcher_test.png").string();
  // Without this, a file from an earlier run could hide that no screenshot was written.
  std::filesystem::remove(path);
  LaunchOptions options = LaunchOptions::parse(
      {"--headless", "--fixed-step", "--screen", "200x300", "--frames", "3", "--screenshot", path});
  EXPECT_EQ(Launcher(options).run(), 0);
  std::ifstream file(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                             std::istreambuf_iterator<char>());
  auto shot = ImageCodec::decode(bytes);
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 200);
  EXPECT_EQ(shot->height(), 300);
  // The launch movie covers the screen: its sky at the top, its meadow at the bottom.
  EXPECT_EQ(shot->getPixel32(5, 5), 0xFFBDE8FFu);
  // Pixels read as ARGB, so the leading FF means opaque. Row 295 of 300 is close to the bottom
  // edge.
  EXPECT_EQ(shot->getPixel32(100, 295), 0xFF9BDB7Au);
  std::filesystem::remove(path);
}

// What the executable prints after "clinic: " when the run fails: the error once, naming the file.
TEST(Launcher, RefusesAnInputScriptThatIsNoFile) {
  const std::string folder = std::filesystem::temp_directory_path().string();
  struct Case {
    std::string input, printed;
  };
  // A missing path and an existing directory fail in different ways, so each has its own error
  // type and text.
  for (const Case& c :
       {Case{"/nonexistent/script.txt",
             "IOError: Error #2032: Stream Error. URL: /nonexistent/script.txt"},
        Case{folder, "ArgumentError: Input script " + folder + " is a directory"}}) {
    // Shows up in the failure output if the run ends without an exception.
    std::string printed = "none";
    try {
      Launcher(LaunchOptions::parse({"--headless", "--frames", "1", "--input", c.input})).run();
    } catch (const std::exception& e) {
      printed = runtime::describeException(e);
    }
    EXPECT_EQ(printed, c.printed);
  }
}
