/*
 * Posts jobs to the shared Worker and runs frames by hand to check when the hand-backs come: on
 * the posting thread, after enterFrame and before render, in posting order. A hand-back waits for
 * runFrames, so the tests can look at the state between a post and the frame.
 */
#include "platform/app/Worker.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "AppFixture.h"

using namespace platform::app;

class WorkerTest : public AppTest {};

TEST_F(WorkerTest, WorkRunsElsewhereAndItsResultComesBackInTheNextLoadsPhaseInPostingOrder) {
  std::vector<std::string> log;
  const auto main = std::this_thread::get_id();
  hook(Phase::EnterFrame, [&] { log.push_back("enterFrame"); });
  hook(Phase::Render, [&] { log.push_back("render"); });
  for (int i = 0; i < 3; ++i) {
    Worker::instance().post<std::thread::id>(
        [i] {
          // The last job finishes first: the hand-back still keeps the posting order.
          std::this_thread::sleep_for(std::chrono::milliseconds(20 * (2 - i)));
          return std::this_thread::get_id();
        },
        [&, i](std::thread::id& worker) {
          EXPECT_NE(worker, main);
          EXPECT_EQ(std::this_thread::get_id(), main);
          log.push_back("done " + std::to_string(i));
        });
  }
  EXPECT_TRUE(log.empty()) << "never inside the post";
  EXPECT_EQ(Worker::instance().pending(), 3u);
  app.runFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"enterFrame", "done 0", "done 1", "done 2", "render"}));
  EXPECT_EQ(Worker::instance().pending(), 0u);
}

TEST_F(WorkerTest, AJobPostedByAHandBackWaitsForTheNextPhase) {
  int rounds = 0;
  // The hand-back captures again and rounds by reference, so both must outlive the frames run
  // below.
  std::function<void()> again = [&] {
    Worker::instance().post<int>([] { return 1; },
                                 [&](int& one) {
                                   rounds += one;
                                   // Each hand-back adds 1 and posts again while rounds is below
                                   // 3, so the three frames see 1, 2 and 3.
                                   if (rounds < 3) again();
                                 });
  };
  again();
  for (int frame = 1; frame <= 3; ++frame) {
    app.runFrames(1);
    EXPECT_EQ(rounds, frame);
  }
}
