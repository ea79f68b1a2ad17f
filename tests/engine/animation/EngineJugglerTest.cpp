/*
 * Checks that a frame of the engine broadcasts the enter-frame event before it advances the
 * default juggler, and passes on the full frame time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Juggler.h"
#include "engine/events/Event.h"
#include "testkit/EngineFixture.h"

namespace {

using engine::animation::Juggler;
using engine::core::Engine;
using engine::events::Event;
using runtime::fn;

using EngineJugglerTest = testkit::EngineFixture;

TEST_F(EngineJugglerTest, DefaultJugglerAdvancesAfterTheEnterFrameBroadcast) {
  ASSERT_EQ(Engine::juggler(), &engine_->instanceJuggler());
  std::vector<std::string> order;
  root().addEventListener(Event::ENTER_FRAME, fn([&] { order.push_back("enterFrame"); }));
  // The delay is shorter than the 0.1 step below, so the call falls due within that same frame.
  Engine::juggler()->delayCall(fn([&] { order.push_back("juggler"); }), 0.05);
  const double before = Engine::juggler()->elapsedTime();
  engine_->advanceTime(0.1);
  EXPECT_EQ(order, (std::vector<std::string>{"enterFrame", "juggler"}));
  EXPECT_DOUBLE_EQ(Engine::juggler()->elapsedTime() - before, 0.1);
}

}  // namespace
