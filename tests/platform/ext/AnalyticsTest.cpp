/*
 * Exercises two pieces of state that live outside any one object: the log of calls Flurry fills
 * while recording, and the prompt RateBox holds once create has run. Both tests rely on their
 * starting state, with recording off and no prompt created, so an earlier caller in the same
 * process would change the results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ext/Flurry.h"
#include "platform/ext/RateBox.h"

using namespace platform::ext;

TEST(Flurry, RecordsCallsOnlyWhileRecordingAndNeverTheKey) {
  Flurry::logEvent("dropped");
  Flurry::setRecording(true);
  Flurry::startSession("secret-key");
  Flurry::logEvent("Play pressed");
  Flurry::logEvent("Game: 3", true);
  Flurry::endTimedEvent("Game: 3");
  Flurry::logError("1009", "stack");
  EXPECT_EQ(
      Flurry::takeCalls(),
      (std::vector<std::string>{"startSession", "logEvent Play pressed", "logTimedEvent Game: 3",
                                "endTimedEvent Game: 3", "logError 1009 stack"}));
  // With recording off again, endSession leaves no entry, and the five earlier ones are already
  // taken.
  Flurry::setRecording(false);
  Flurry::endSession();
  EXPECT_TRUE(Flurry::takeCalls().empty());
}

TEST(RateBox, CountsLaunchesOfTheCreatedPrompt) {
  EXPECT_FALSE(RateBox::rateBox());
  RateBox::create(
      {"id", "Rate", "Like it?", "Rate it 5 stars", "Ask me later", "Don't ask again", 7, 0, 0, 1});
  RateBox::rateBox()->onLaunch();
  EXPECT_EQ(RateBox::rateBox()->launches(), 1);
  EXPECT_EQ(RateBox::rateBox()->settings().minLaunchesTilPrompt, 7);
}
