/*
 * Checks the event classes from outside: their text form, type constants, clones, default values
 * and lookup by class name. Most of it is driven by tables that pair an event or constant with the
 * expected values. Fields are read by property name, which tests the clone and the reflection
 * behind getProperty together.
 */
#include "platform/events/Event.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/events/ErrorEvent.h"
#include "platform/events/HTTPStatusEvent.h"
#include "platform/events/IOErrorEvent.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/ProgressEvent.h"
#include "platform/events/TimerEvent.h"
#include "platform/events/TouchEvent.h"
#include "platform/events/UncaughtErrorEvent.h"

using namespace platform::events;
using runtime::make;
using runtime::Ref;
using runtime::Value;

TEST(Event, ToStringNamesTypeFlagsAndPhase) {
  // The phase is 0 because these events have not been dispatched. Fields that a subclass adds come
  // after the common ones, with text in quotes and numbers without.
  EXPECT_EQ(make<Event>(Event::ENTER_FRAME)->toString(),
            "[Event type=\"enterFrame\" bubbles=false cancelable=false eventPhase=0]");
  EXPECT_EQ(make<ErrorEvent>(ErrorEvent::ERROR, false, false, "bad", 7)->toString(),
            "[ErrorEvent type=\"error\" bubbles=false cancelable=false eventPhase=0 "
            "text=\"bad\" errorID=7]");
  EXPECT_EQ(make<ProgressEvent>(ProgressEvent::PROGRESS, false, false, 5, 10)->toString(),
            "[ProgressEvent type=\"progress\" bubbles=false cancelable=false eventPhase=0 "
            "bytesLoaded=5 bytesTotal=10]");
}

TEST(Event, TypeNamesAreTheSystemsOwn) {
  // Both columns are std::string, so the comparison is by content and not by address.
  std::vector<std::pair<std::string, std::string>> table = {
      {Event::ACTIVATE, "activate"},
      {Event::DEACTIVATE, "deactivate"},
      {Event::ADDED_TO_STAGE, "addedToStage"},
      {Event::REMOVED_FROM_STAGE, "removedFromStage"},
      {Event::MOUSE_LEAVE, "mouseLeave"},
      {IOErrorEvent::IO_ERROR, "ioError"},
      {HTTPStatusEvent::HTTP_STATUS, "httpStatus"},
      {HTTPStatusEvent::HTTP_RESPONSE_STATUS, "httpResponseStatus"},
      {TimerEvent::TIMER_COMPLETE, "timerComplete"},
      {UncaughtErrorEvent::UNCAUGHT_ERROR, "uncaughtError"},
      {TouchEvent::TOUCH_ROLL_OVER, "touchRollOver"},
      {TouchEvent::TOUCH_TAP, "touchTap"},
      {MouseEvent::ROLL_OUT, "rollOut"},
      {KeyboardEvent::KEY_UP, "keyUp"}};
  for (const auto& [constant, text] : table) EXPECT_EQ(constant, text);
}

// Every event class copies its own fields when cloned, and shows them by name.
TEST(Event, ClonesKeepClassAndFields) {
  // The position, size and pressure values differ from one another, so a clone that mixed them up
  // would show: the table expects localX 1, sizeY 5 and pressure 0.5.
  auto touch = make<TouchEvent>(TouchEvent::TOUCH_MOVE, true, false, 3, true, 1, 2, 4, 5, 0.5);
  // Set after construction, so a clone that merely repeated the constructor arguments would lose
  // these values. The response URL below serves the same purpose.
  touch->setStageX(10);
  touch->setStageY(20);
  touch->setShiftKey(true);
  auto http = make<HTTPStatusEvent>(HTTPStatusEvent::HTTP_RESPONSE_STATUS, false, false, 404);
  http->setResponseURL("http://localhost/x");
  // The events are held as Ref<Event>, so clone is called through the base class and must still
  // produce the derived one.
  std::vector<std::pair<Ref<Event>, std::vector<std::pair<std::string, Value>>>> table = {
      {touch,
       {{"touchPointID", 3},
        {"isPrimaryTouchPoint", true},
        {"localX", 1},
        {"stageY", 20},
        {"sizeY", 5},
        {"pressure", 0.5},
        {"shiftKey", true}}},
      {make<MouseEvent>(MouseEvent::MOUSE_WHEEL, true, false, 7, 8, true, false, true, true, -3),
       {{"localX", 7}, {"ctrlKey", true}, {"shiftKey", true}, {"buttonDown", true}, {"delta", -3}}},
      {make<KeyboardEvent>(KeyboardEvent::KEY_DOWN, true, true, 65, 66, 1, false, true),
       {{"charCode", 65}, {"keyCode", 66}, {"keyLocation", 1}, {"altKey", true}}},
      {http, {{"status", 404}, {"responseURL", "http://localhost/x"}}},
      {make<IOErrorEvent>(IOErrorEvent::IO_ERROR, false, false, "gone", 2032),
       {{"text", "gone"}, {"errorID", 2032}}},
      {make<UncaughtErrorEvent>(UncaughtErrorEvent::UNCAUGHT_ERROR, true, true, Value("oops")),
       {{"error", "oops"}, {"bubbles", true}}},
      {make<TimerEvent>(TimerEvent::TIMER), {{"type", "timer"}}},
  };
  for (const auto& [event, fields] : table) {
    Ref<Event> copy = event->clone();
    // Class descriptors are compared by address. A subclass that did not provide its own clone
    // would fail here.
    EXPECT_EQ(&copy->classInfo(), &event->classInfo());
    EXPECT_NE(copy.get(), event.get());
    EXPECT_EQ(copy->type(), event->type());
    for (const auto& [name, value] : fields) {
      // Strict equality does not convert between types, so the text 404 would not pass for the
      // number. An integer still has to match a floating-point field of equal value, as with
      // localX and 1.
      EXPECT_TRUE(copy->getProperty(name).strictEquals(value)) << copy->toString() << " " << name;
    }
  }
}

TEST(Event, PositionsStartAsNaN) {
  auto touch = make<TouchEvent>(TouchEvent::TOUCH_BEGIN);
  // NaN tells a position that was not given from a real 0. It is unequal even to itself, so it has
  // to be tested with isnan.
  EXPECT_TRUE(std::isnan(touch->localX()));
  EXPECT_TRUE(std::isnan(touch->stageX()));
  // Touch events bubble unless told otherwise, unlike the plain Event in the first test, whose
  // text shows bubbles=false.
  EXPECT_TRUE(touch->bubbles());
}

TEST(Event, ClassesAreFoundByQualifiedName) {
  for (const char* name :
       {"platform.events::Event", "platform.events::EventDispatcher", "platform.events::ErrorEvent",
        "platform.events::IOErrorEvent", "platform.events::ProgressEvent",
        "platform.events::HTTPStatusEvent", "platform.events::TimerEvent",
        "platform.events::UncaughtErrorEvent", "platform.events::TouchEvent",
        "platform.events::MouseEvent", "platform.events::KeyboardEvent"}) {
    const runtime::ClassInfo* info = runtime::ClassInfo::forName(name);
    // Must be fatal, because the next line dereferences the descriptor.
    ASSERT_NE(info, nullptr) << name;
    EXPECT_TRUE(info->isSubclassOf(runtime::Object::staticClassInfo()));
  }
  Value args[] = {"complete"};
  // Just the type is passed, so construct has to work with the remaining constructor arguments
  // left out.
  auto event = runtime::ClassInfo::forName("platform.events::Event")->construct(args);
  EXPECT_EQ(event->getProperty("type").toString(), "complete");
}
