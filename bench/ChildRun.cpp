/*
 * Starts this same executable again as a child, collects its standard output through a pipe, and
 * picks numbers out of that text. The child's side recognises its mode from the command line and
 * turns the result into an exit code, which the parent checks after the output has ended.
 */
#include "ChildRun.h"

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

extern char** environ;

namespace bench {

std::optional<int> ChildRun::serve(int argc, char** argv, const std::string& flag,
                                   const std::function<int(const std::string&)>& body) {
  if (argc != 3 || argv[1] != flag) return std::nullopt;
  try {
    return body(argv[2]);
  } catch (const std::exception& e) {
    // Goes to standard output, which is the parent's pipe, so the message ends up in the error
    // that run() throws.
    std::printf("%s\n", e.what());
    return 1;
  }
}

std::string ChildRun::run(const std::vector<std::string>& args) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("no pipe for the child");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::vector<std::string> all{"/proc/self/exe"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These point into the strings of `all`, which must not change or go away before the spawn.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent held this write end open, the read loop would never see the end of the
  // output.
  close(out[1]);
  std::string text;
  char buffer[4096];
  // Reads to the end before waiting: a child blocked on a full pipe would never exit.
  for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<size_t>(n));
  }
  close(out[0]);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    throw std::runtime_error("the child run failed: " + text);
  }
  return text;
}

double ChildRun::monotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

double ChildRun::field(const std::string& text, const std::string& key) {
  const size_t at = text.find(key + "=");
  if (at == std::string::npos) throw std::runtime_error("the child did not report " + key);
  // "ms=12.5 n=3" with key "ms" gives 12.5, as stod stops at the space.
  return std::stod(text.substr(at + key.size() + 1));
}

}  // namespace bench
