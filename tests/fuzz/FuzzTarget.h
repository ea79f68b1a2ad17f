#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "runtime/core/Error.h"

// libFuzzer's entry point. Outside a fuzzing build ReplayMain calls it for every corpus file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

// Runs `f`. The runtime errors a parser raises for bad input are its documented answer; a crash,
// a sanitizer report or any other exception is a finding.
template <class F>
void expectingRuntimeErrors(F f) {
  try {
    f();
  } catch (const runtime::Exception&) {
  }
}

inline std::string_view text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

inline std::span<const uint8_t> bytes(const uint8_t* data, size_t size) {
  return {data, size};
}

}  // namespace fuzz
