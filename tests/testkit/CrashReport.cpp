// A play test that crashes says where before it goes: the running test and the call stack on
// standard error. The game's tests run many threads (decoding, texture uploads, the GL driver's
// rasteriser), so a rare crash on a build machine must leave more than "SEGFAULT" behind.
#include <execinfo.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

// The sanitizer builds keep their own reports, which say more.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
namespace {

void write(const char* text) {
  if (text) static_cast<void>(::write(STDERR_FILENO, text, std::strlen(text)));
}

void report(int signal) {
  write("\n*** fatal signal ");
  write(strsignal(signal));
  // Best effort: the test's name is read outside any lock, as the process is going down anyway.
  if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info()) {
    write(" in ");
    write(test->test_suite_name());
    write(".");
    write(test->name());
  }
  write("\n");
  void* frames[64];
  backtrace_symbols_fd(frames, backtrace(frames, 64), STDERR_FILENO);
  // The default action follows (the handler was reset), so the exit status is the signal's.
  raise(signal);
}

const bool installed = [] {
  void* warmUp[1];
  backtrace(warmUp, 1);  // loads the unwinder now, not inside the handler
  struct sigaction action {};
  action.sa_handler = report;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) sigaction(signal, &action, nullptr);
  return true;
}();

}  // namespace
#endif
