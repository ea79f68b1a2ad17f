/*
 * Keeps one process-wide flag that a refusal sets and no code here clears again.
 */
#include "Refusal.h"

namespace bench {

namespace {

bool refused = false;

}  // namespace

void Refusal::refuse(benchmark::State& state, const std::string& why) {
  refused = true;
  state.SkipWithError(why.c_str());
}

int Refusal::exitCode() {
  return refused ? 1 : 0;
}

}  // namespace bench
