/*
 * Provides the fixture for tests that touch the shared esl configuration and serializer. Before
 * each test it saves a set of named settings and the authorized list, and afterwards it writes
 * them back. Its helpers evaluate a text and return the value as esl text, with or without the
 * lines logged on the way.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "runtime/core/Array.h"
#include "runtime/core/Reflect.h"
#include "syslib/serializers/esl/ECMAScript.h"
#include "syslib/serializers/esl/EslConfigurator.h"
#include "syslib/serializers/esl/EslSerializer.h"

namespace syslib_test {

// Keeps the shared esl configuration and serializer as each test found them.
class EslTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& c = syslib::serializers::esl::config();
    saved_ = runtime::Value(runtime::vars({}));
    for (const char* name : kSettings) saved_.as<runtime::DynamicObject>()->set(name, get(name));
    // Takes a copy, since adding or removing paths during a test could otherwise change the saved
    // list too.
    authorized_ = c.authorized()->slice();
  }
  void TearDown() override {
    auto& c = syslib::serializers::esl::config();
    for (const char* name : kSettings)
      runtime::setProperty(runtime::Value(&c), name,
                           saved_.as<runtime::DynamicObject>()->get(name));
    c.setAuthorized(authorized_);
    auto& s = syslib::serializers::esl::esl();
    // The serializer is not saved but set to fixed values: compact layout, no indent and a step of
    // four spaces.
    s.setPrettyPrinting(false);
    s.setPrettyIndent(0);
    s.setIndentor("    ");
  }

  static runtime::Value get(const char* name) {
    return runtime::getProperty(runtime::Value(&syslib::serializers::esl::config()), name);
  }
  // The value of `text` written back as compact esl text.
  static std::string read(const std::string& text) {
    return syslib::serializers::esl::esl().serialize(
        syslib::serializers::esl::ECMAScript::evaluate(text));
  }
  // What `text` evaluates to (as esl text) and the lines the reader logs.
  static std::pair<std::string, std::string> readLogged(const std::string& text) {
    // The reader's messages are wanted in the log, so verbose is on for this one read and off
    // afterwards, whatever it was before.
    syslib::serializers::esl::config().setVerbose(true);
    ::testing::internal::CaptureStdout();
    std::string value = read(text);
    std::string log = ::testing::internal::GetCapturedStdout();
    syslib::serializers::esl::config().setVerbose(false);
    return {value, log};
  }

 private:
  static constexpr const char* kSettings[] = {"verbose", "security", "allowFunctionCall",
                                              "strictMode", "undefineable"};
  runtime::Value saved_;
  runtime::Ref<runtime::Array> authorized_;
};

}  // namespace syslib_test
