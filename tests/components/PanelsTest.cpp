/*
 * Drives the parental gate, the pause overlay, the web page panel and the screen scaling without a
 * real window, browser or message box. The fixture swaps the system's URL opener and alert box for
 * recorders, so a test sends mouse events to a stage, moves the clock or runs frames, and then
 * reads what was opened, shown or called back. A local HTTP server answers the page's connection
 * check. Opener, responder, probe address and screen size are static settings, so each test starts
 * by setting them anew. Screenshots are compared with reference pictures kept under the same
 * names.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "components/KidLock.h"
#include "components/Pause.h"
#include "components/ScreenFit.h"
#include "components/WebPage.h"
#include "platform/app/Capabilities.h"
#include "platform/display/ImageCodec.h"
#include "platform/display/Stage.h"
#include "platform/ext/AlertPanel.h"
#include "platform/ext/Desktop.h"
#include "platform/ext/NativeAlert.h"
#include "platform/net/NetTestKit.h"
#include "platform/net/navigateToURL.h"
#include "runtime/core/Random.h"
#include "testkit/ReferencePicture.h"
#include "testkit/TestHttpServer.h"

using namespace components;
using platform::display::DisplayObject;
using platform::display::Stage;
using platform::events::MouseEvent;
using platform::ext::LocationChangeEvent;
using platform::ext::NativeAlert;
using runtime::make;
using runtime::Ref;

namespace {

// Opener and responder are lambdas holding this fixture's address, so they must be gone before it
// is destroyed; TearDown clears them.
class PanelsTest : public net_test::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    // A fixed seed repeats the same question and button order on each run, which the gate's
    // reference picture depends on.
    runtime::Random::seed(7);
    // A phone screen: ScreenFit gives 1136 / 960 * 1.5 = 1.775 for it, the factor that the gate
    // and pause tests expect.
    platform::app::Capabilities::setScreen(326, 640, 1136);
    stage = newStage(640, 1136);
    // Returning true tells the page that its address was opened; a test that needs a failure
    // installs its own opener.
    platform::ext::Desktop::setOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    // Each request becomes one string, "title|message|first,second". at() throws if an alert comes
    // with fewer than two buttons. The returned index stands for the button pressed.
    NativeAlert::setResponder([this](const NativeAlert::Request& r) {
      alerts.push_back(r.title + "|" + r.message + "|" + r.buttons.at(0) + "," + r.buttons.at(1));
      return answer;
    });
    // The online check asks this address, so the result depends on the local server and not on a
    // real connection.
    WebPage::probeUrl() = server.url("/hello");
    // Taking the list also empties it, so navigations from an earlier test are not counted in this
    // one.
    platform::net::takeNavigations();
  }
  // The stage is emptied first, while the opener, the responder and the base fixture's services
  // still exist for whatever the pages do as they are removed.
  void TearDown() override {
    // Pages left on the stage release their web view and monitor.
    while (stage->numChildren() > 0) stage->removeChildAt(0);
    platform::ext::Desktop::setOpener(nullptr);
    NativeAlert::setResponder(nullptr);
    // The screen values are static and would otherwise carry over from this fixture into tests
    // that follow.
    platform::app::Capabilities::setScreen(72, 640, 960);
    NetTest::TearDown();
  }

  // Gives a stage separate from Stage::instance(), so children and sizes of one test do not reach
  // another.
  static Ref<Stage> newStage(int w, int h) {
    return make<Stage>(make<platform::app::NativeStage>(w, h));
  }
  // A press and release at the middle of `target` (or a stage point), on the test's stage or `on`.
  void tap(const DisplayObject& target) { tap(target, *stage); }
  // The bounds are taken in the stage's own coordinates, so any scale on the target or its parents
  // is already included. A box at x 300 with width 40 is tapped at x 320.
  static void tap(const DisplayObject& target, Stage& on) {
    auto box = target.getBounds(&on);
    tapAt(box->x + box->width / 2, box->y + box->height / 2, on);
  }
  void tapAt(double x, double y) { tapAt(x, y, *stage); }
  // Press and release use the same point, so both land on one object and count as a click there.
  static void tapAt(double x, double y, Stage& on) {
    on.handleMouse(MouseEvent::MOUSE_DOWN, x, y, true, {});
    on.handleMouse(MouseEvent::MOUSE_UP, x, y, false, {});
  }
  // Moving the clock comes first; the frame that follows is what lets timers that are now due run.
  void advance(double ms) {
    platform::app::Clock::advance(ms);
    app.runFrame();
  }
  void screenshot(const std::string& name) { screenshot(name, *stage); }
  // Rendering comes first so that the picture holds the latest changes; the file must be written
  // before the check reads it.
  static void screenshot(const std::string& name, Stage& of) {
    of.renderIfChanged();
    const auto shot = testkit::ReferencePicture::shotFile(name);
    platform::display::ImageCodec::writePng(of.overlay(), shot.string());
    testkit::ReferencePicture::check(shot, name);
  }
  // The log is held by reference and must outlive the returned function, while the word to record
  // is copied.
  Ref<runtime::Function> count(std::vector<std::string>& log, std::string what) {
    return runtime::fn([&log, what] { log.push_back(what); });
  }

  testkit::TestHttpServer server;
  Ref<Stage> stage;
  // In order: addresses given to the opener, alerts as flat strings, and the names of callbacks
  // that ran.
  std::vector<std::string> opened, alerts, calls;
  // Index of the button the responder presses: 0 is "OK", 1 is "Retry", and -1 matches neither,
  // which leaves the alert without a choice.
  int answer = -1;
};

// Reads the numbers off the button labels in button order, so the result can be compared index by
// index with the question's answers. Each button needs a TextField child called "numberT", since
// the cast result is used directly.
std::vector<double> shown(KidLock& gate) {
  std::vector<double> numbers;
  for (auto& button : gate.buttons) {
    auto text =
        runtime::dynamicRef<platform::display::TextField>(button->getChildByName("numberT"));
    numbers.push_back(runtime::Value(text->text()).toNumber());
  }
  return numbers;
}

}  // namespace

// The base factor is the long side divided by 960, raised on physically small screens. For 640 x
// 1136 at 326 dpi the diagonal is about 1304 pixels, or 4.0 inches, so 1.183 * 1.5 = 1.775. The
// 9.7 inch tablet gets no extra factor: 2048 / 960 = 2.133.
TEST(ScreenFit, GrowsOnSmallScreens) {
  struct Case {
    double w, h, dpi, scale;
  } cases[] = {
      {640, 1136, 326, 1136.0 / 960 * 1.5},  // phone, about 4 inches
      {800, 1280, 216, 1280.0 / 960 * 1.3},  // small tablet, about 7 inches
      {1536, 2048, 264, 2048.0 / 960},       // large tablet, about 9.7 inches
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(ScreenFit::scale(c.w, c.h, c.dpi), c.scale) << c.w;
}

// Checks the fixed pool first, then twelve deals from it. Each question needs six different
// candidates with the right result among them exactly once; a repeated one would give two buttons
// the same number.
TEST_F(PanelsTest, GateDealsEveryCandidateOnceInANewOrder) {
  auto gate = make<KidLock>();
  // The pool in its order, each with its result.
  const std::pair<std::string, double> pool[] = {{"5+3=?", 8},    {"9-4=?", 5},  {"14+3=?", 17},
                                                 {"12+13=?", 25}, {"11-6=?", 5}, {"3+4=?", 7},
                                                 {"8-3=?", 5}};
  ASSERT_EQ(gate->questions.size(), 7u);
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(gate->questions[i].question, pool[i].first);
    EXPECT_EQ(gate->questions[i].correct, pool[i].second) << pool[i].first;
  }
  for (const KidLock::Question& q : gate->questions) {
    EXPECT_EQ(std::set<double>(q.answers.begin(), q.answers.end()).size(), 6u) << q.question;
    EXPECT_EQ(std::count(q.answers.begin(), q.answers.end(), q.correct), 1) << q.question;
  }
  // Collects the dealt lists as a set, so repeated deals collapse into one entry. Twelve deals
  // must leave at least seven different lists.
  std::set<std::vector<double>> orders;
  for (int i = 0; i < 12; ++i) {
    gate->setup(nullptr, nullptr);
    std::vector<double> numbers = shown(*gate);
    EXPECT_EQ(gate->qtext->text(), gate->question->question);
    // Labels and answers share one order after setup, so a button's index is also the index of its
    // answer.
    EXPECT_EQ(numbers, gate->question->answers);
    std::vector<double> sorted = numbers, candidates = gate->question->answers;
    EXPECT_EQ(std::set<double>(sorted.begin(), sorted.end()).size(), 6u);
    orders.insert(numbers);
  }
  EXPECT_GT(orders.size(), 6u);
  std::vector<double> list{1, 2, 3};
  // The shuffle moves the items out of the list it is given: the result has all three and the
  // argument ends empty. Callers must go on with the returned list.
  EXPECT_EQ(KidLock::randomizeArray(list).size(), 3u);
  EXPECT_TRUE(list.empty());
}

// Walks through the ways to answer or leave the gate, and checks that the gate itself stays usable
// after each of them.
TEST_F(PanelsTest, GateCallsBackOnlyForTheRightAnswer) {
  auto gate = make<KidLock>();
  gate->center();  // off the stage: nothing
  EXPECT_EQ(gate->scaleX(), 1);
  stage->addChild(gate);
  gate->center();
  EXPECT_DOUBLE_EQ(gate->scaleX(), 1.775);
  EXPECT_EQ(gate->x(), 320);
  // The backdrop sits inside the scaled gate, so its own size is the stage size divided by the
  // scale: 1136 / 1.775 = 640, which covers 1136 again once scaled.
  EXPECT_DOUBLE_EQ(gate->bad->width(), 640 / 1.775);
  EXPECT_DOUBLE_EQ(gate->bad->height(), 1136 / 1.775);
  gate->setup(count(calls, "correct"), count(calls, "failed"));
  screenshot("parental_gate");
  for (auto& button : gate->buttons) {
    calls.clear();
    tap(*button);
    // The index comes from the button's address within the array, which is why the loop variable
    // has to be a reference. The numbers are read after the tap, so this also relies on a tap not
    // dealing a new question.
    bool right = shown(*gate)[static_cast<size_t>(&button - gate->buttons.data())] ==
                 gate->question->correct;
    EXPECT_EQ(calls, std::vector<std::string>{right ? "correct" : "failed"});
  }
  // Leaving through the close button or the backdrop counts as a failed answer, one call each. The
  // last point is y 568 + 266.25 = 834.25, still on the card, and adds nothing.
  calls.clear();
  tap(*gate->closebut);
  tapAt(10, 10);                         // the backdrop
  tapAt(320, 1136 / 2.0 + 150 * 1.775);  // the card below the buttons: nothing
  EXPECT_EQ(calls, (std::vector<std::string>{"failed", "failed"}));

  auto button = gate->buttons[0];
  auto box = button->getBounds(stage.get());
  // Press and release are sent apart here to see the shrunken state between them. Together they
  // still make a click, which adds a third entry to calls.
  stage->handleMouse(MouseEvent::MOUSE_DOWN, box->x + box->width / 2, box->y + box->height / 2,
                     true, {});
  EXPECT_EQ((std::array{button->scaleX(), button->scaleY()}), (std::array{0.95, 0.95}));
  stage->handleMouse(MouseEvent::MOUSE_UP, box->x + box->width / 2, box->y + box->height / 2, false,
                     {});
  EXPECT_EQ(button->scaleX(), 1);

  // A new setup replaces the earlier callbacks, here with none. The count stays at three: two from
  // closing and one from the press above.
  gate->setup(nullptr, nullptr);
  tap(*gate->buttons[2]);
  tap(*gate->closebut);
  EXPECT_EQ(calls.size(), 3u);  // no callbacks: nothing more
}

// The overlay reports taps at the centre and near the corner alike, and does not remove itself;
// taking it off the stage is left to whoever shows it.
TEST_F(PanelsTest, PauseResumesOnEveryTapAndStays) {
  auto pause = make<Pause>(count(calls, "resume"));
  stage->addChild(pause);
  pause->center();
  EXPECT_DOUBLE_EQ(pause->scaleX(), 1.775);
  screenshot("pause_overlay");
  tapAt(320, 568);
  tapAt(5, 1130);
  EXPECT_EQ(calls, (std::vector<std::string>{"resume", "resume"}));
  EXPECT_EQ(pause->parent(), stage.get());
  // This second overlay lies over the first and has no callback. The tap lands on it and does not
  // fall through, so the count stays at two.
  auto silent = make<Pause>();
  stage->addChild(silent);
  silent->center();
  tapAt(320, 568);
  EXPECT_EQ(calls.size(), 2u);
}

// Sizes inside the header are in its own scaled units. With scaling, 1536 / (2048 / 960) = 720
// spans the screen; without it the header stays 400 wide. In both cases the close button sits 50
// from the right edge: 670 and 350.
TEST_F(PanelsTest, WebPageLaysOutItsHeaderForTheScreen) {
  struct Case {
    bool scale;
    double width, closeX;
  } cases[] = {{true, 720, 670}, {false, 400, 350}};
  for (const Case& c : cases) {
    stage = newStage(1536, 2048);
    auto page = make<WebPage>("Grown-ups Stuff", "https://example.com/parents", c.scale);
    stage->addChild(page);
    EXPECT_DOUBLE_EQ(page->_header->scaleX(), c.scale ? 2048.0 / 960 : 1);
    EXPECT_DOUBLE_EQ(page->_header->back->width(), c.width);
    EXPECT_DOUBLE_EQ(page->_header->closeBut->x(), c.closeX);
    EXPECT_EQ(page->_header->closeBut->y(), 50);
    EXPECT_EQ(page->_header->titleText->text(), "Grown-ups Stuff");
    EXPECT_EQ(page->back->width(), 1536);
    EXPECT_EQ(page->preloader->x(), 768);
    EXPECT_EQ(page->preloader->y(), 1024);
    auto port = page->_webview->viewPort();
    // The header's height on the stage is its unscaled constant times its scale. The web view
    // starts two pixels above that edge, so the two overlap.
    double headerHeight = Header::HEIGHT * page->_header->scaleY();
    EXPECT_DOUBLE_EQ(port->y, headerHeight - 2);
    EXPECT_DOUBLE_EQ(port->height, 2048 - headerHeight);
    EXPECT_EQ(page->back->height(), 2048);
    // The close button gives under the finger.
    auto& close = *page->_header->closeBut;
    // The box is taken before the press, because the button shrinks while held and the release
    // should hit the same point.
    auto box = close.getBounds(stage.get());
    stage->handleMouse(MouseEvent::MOUSE_DOWN, box->x + box->width / 2, box->y + box->height / 2,
                       true, {});
    EXPECT_EQ((std::array{close.scaleX(), close.scaleY()}), (std::array{0.92, 0.92}));
    stage->handleMouse(MouseEvent::MOUSE_UP, box->x + box->width / 2, box->y + box->height / 2,
                       false, {});
    EXPECT_EQ((std::array{close.scaleX(), close.scaleY()}), (std::array{1.0, 1.0}));
    stage->removeChild(page);
  }
}

// Follows a page that loads: a null preloader marks the page as opened, and a stopped monitor
// marks the check as finished. Only then are the online flag and the absence of alerts meaningful.
TEST_F(PanelsTest, WebPageShowsThePageAndClosesOnce) {
  auto page = make<WebPage>("More From Us", "https://example.com/more", true);
  page->onClose = count(calls, "close");
  stage->addChild(page);
  screenshot("web_page_loading");
  ASSERT_TRUE(runUntil([&] { return !page->preloader; }));
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/more"});
  EXPECT_EQ(page->_webview->stage(), stage.get());
  ASSERT_TRUE(runUntil([&] { return !page->monitor->running(); }));
  EXPECT_TRUE(page->isOnline);
  EXPECT_TRUE(alerts.empty());
  screenshot("web_page_header");

  // Closing waits about 100 ms after the tap. Nothing has happened at 99 ms and the callback has
  // run by 101 ms; the further 200 ms would bring out a second call from the second tap.
  tap(*page->_header->closeBut);
  tap(*page->_header->closeBut);
  advance(99);
  EXPECT_TRUE(calls.empty());
  advance(2);
  advance(200);
  EXPECT_EQ(calls, std::vector<std::string>{"close"});
  // The callback only records here, so this shows the page disposing of itself and its web view on
  // closing.
  EXPECT_TRUE(page->isDisposed);
  EXPECT_TRUE(page->_webview->disposed());
}

// A port with no listener makes the check fail. The first alert is answered with "Retry", which
// opens the address and checks again; the second with "OK", which closes the page.
TEST_F(PanelsTest, WebPageOfflineOffersRetryAndClose) {
  WebPage::probeUrl() =
      "http://127.0.0.1:" + std::to_string(testkit::TestHttpServer::closedPort()) + "/";
  auto page = make<WebPage>("More From Us", "https://example.com/more", true);
  page->onClose = count(calls, "close");
  answer = 1;  // "Retry"
  stage->addChild(page);
  ASSERT_TRUE(runUntil([&] { return alerts.size() == 1; }));
  EXPECT_EQ(alerts[0],
            "Cannot Open Page|Please make sure you have an internet connection|OK,Retry");
  EXPECT_FALSE(page->isOnline);
  // The responder reads this value when an alert appears, so it must change before the repeated
  // check fails.
  answer = 0;  // then "OK"
  ASSERT_TRUE(runUntil([&] { return !calls.empty(); }));
  EXPECT_EQ(alerts.size(), 2u);  // the retry checked again
  EXPECT_EQ(opened,
            (std::vector<std::string>{"https://example.com/more", "https://example.com/more"}));
  EXPECT_EQ(calls, std::vector<std::string>{"close"});
  EXPECT_TRUE(page->_webview->disposed());
  EXPECT_FALSE(page->monitor->running());
}

// Three separate causes have to lead to the same single alert: the address does not open, the
// check is refused, or the check gets no answer in time.
TEST_F(PanelsTest, AFailingPageOrAStalledCheckBringsTheAlertWithinSeconds) {
  struct Case {
    const char* what;
    bool pageOpens;
    std::string probe;
    const char* shot;
  } cases[] = {
      {"the page cannot be opened", false, server.url("/hello"), "web_page_unopened"},
      {"the check is refused", true,
       "http://127.0.0.1:" + std::to_string(testkit::TestHttpServer::closedPort()) + "/",
       "web_page_refused"},
      {"the check never hears back", true, server.url("/slow"), "web_page_unanswered"},
  };
  for (const Case& c : cases) {
    alerts.clear();
    // Replaces the fixture's recorder on each pass, since the lambda refers to that pass's case.
    // TearDown removes the last one.
    platform::ext::Desktop::setOpener([&](const std::string&) { return c.pageOpens; });
    WebPage::probeUrl() = c.probe;
    auto page = make<WebPage>("Grown-ups Stuff", "http://127.0.0.1:1/parents", true);
    stage->addChild(page);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(runUntil([&] { return !alerts.empty(); })) << c.what;
    // Measured in real time, not on the simulated clock. For the unanswered check it means the
    // wait must be cut off within four seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4)) << c.what;
    EXPECT_EQ(alerts[0],
              "Cannot Open Page|Please make sure you have an internet connection|OK,Retry");
    // The preloader is gone if the page had opened before the alert came; if it is still there, it
    // must have stopped turning.
    if (page->preloader) {
      EXPECT_FALSE(page->preloader->isPlaying()) << c.what;
    }
    // The page and the check may both fail: the alert still comes once.
    ASSERT_TRUE(runUntil([&] { return !page->monitor->running(); }));
    // A few frames after the check has ended, a second alert would have shown up. The answer is
    // still -1, so the page neither retries nor closes before the screenshot.
    app.runFrames(3);
    EXPECT_EQ(alerts.size(), 1u) << c.what;
    screenshot(c.shot);
    stage->removeChild(page);
  }
}

// Headless no one sees the system's message box: the offline alert is drawn over the page, and
// a tap on its "OK" closes the page as a person's answer does in a window.
TEST_F(PanelsTest, HeadlessTheOfflineAlertIsDrawnAndItsOkClosesThePage) {
  // Without a responder the alert is drawn as a panel on Stage::instance(), so the page is put on
  // that stage and not on the fixture's own.
  NativeAlert::setResponder(nullptr);
  WebPage::probeUrl() =
      "http://127.0.0.1:" + std::to_string(testkit::TestHttpServer::closedPort()) + "/";
  Stage& screen = Stage::instance();
  // The shared stage may already hold other objects, so the end is compared with this count and
  // not with zero.
  const int before = screen.numChildren();
  auto page = make<WebPage>("Grown-ups Stuff", "https://example.com/parents", true);
  page->onClose = runtime::fn([&] {
    calls.push_back("close");
    screen.removeChild(page);  // as the title scene does
  });
  screen.addChild(page);
  Ref<platform::ext::AlertPanel> alert;
  // The panel is a direct child of the stage, added some frames later; the loop stops at the first
  // child of that type.
  ASSERT_TRUE(runUntil([&] {
    for (int i = 0; i < screen.numChildren() && !alert; ++i)
      alert = runtime::dynamicRef<platform::ext::AlertPanel>(screen.getChildAt(i));
    return alert != nullptr;
  }));
  ASSERT_EQ(alert->buttons().size(), 2u);
  screenshot("web_page_offline_headless", screen);
  tap(*alert->buttons()[0], screen);  // "OK"
  // The answer takes effect within the tap itself: unlike the header's close button, no clock time
  // has to pass.
  EXPECT_EQ(calls, std::vector<std::string>{"close"});
  EXPECT_EQ(alert->parent(), nullptr);
  EXPECT_EQ(page->parent(), nullptr);
  EXPECT_TRUE(page->isDisposed);
  app.runFrames(3);
  EXPECT_EQ(screen.numChildren(), before) << "no second alert for a closed page";
}

// Decides by scheme and exact host, not by finding the store's name somewhere in the address. A
// name in the query or at the start of a longer host is followed as a normal page. The javascript
// address is stopped but not handed on.
TEST_F(PanelsTest, StoreLinksLeaveTheApplication) {
  auto page = make<WebPage>("More From Us", "https://example.com/more", true);
  stage->addChild(page);
  ASSERT_TRUE(runUntil([&] { return !page->preloader; }));
  struct Case {
    std::string location;
    bool cancelled, openedOutside;
  } cases[] = {
      {"https://apps.apple.com/app/id1", true, true},
      {"itms-apps://apps.apple.com/app/id1", true, true},
      {"javascript://apps.apple.com/%0Aalert(1)", true, false},
      {"https://example.org/?next=apps.apple.com", false, false},
      {"https://apps.apple.com.example.org/app", false, false},
  };
  for (const Case& c : cases) {
    auto event = make<LocationChangeEvent>(LocationChangeEvent::LOCATION_CHANGING, c.location);
    // Dispatching returns false when a listener cancelled the event, which here means the web view
    // should not follow the link.
    bool followed = page->_webview->dispatchEvent(event);
    EXPECT_EQ(!followed, c.cancelled) << c.location;
    // Taking the list empties it, so each case counts only its own navigation.
    std::vector<std::string> outside = platform::net::takeNavigations();
    EXPECT_EQ(outside.size(), c.openedOutside ? 1u : 0u) << c.location;
  }
}

// Opening the address starts some time after the page is added, so removal in the same frame must
// cancel it. The frames give a forgotten load its chance to run, and the preloader remains because
// nothing loaded.
TEST_F(PanelsTest, RemovingThePageBeforeItLoadedReleasesEverything) {
  auto page = make<WebPage>("Grown-ups Stuff", "https://example.com/parents", true);
  stage->addChild(page);
  stage->removeChild(page);
  EXPECT_TRUE(page->isDisposed);
  EXPECT_TRUE(page->_webview->disposed());
  EXPECT_FALSE(page->monitor->running());
  app.runFrames(3);
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(page->preloader);
}
