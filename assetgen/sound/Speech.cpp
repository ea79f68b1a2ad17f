/*
 * Speaks a text through an espeak-ng child process and reshapes the result into a child's voice.
 * say() is the whole path: run() collects the program's standard output, decodeWav() turns the
 * bytes into samples, trimmed() cuts the quiet ends, then resampling, filters and fades follow.
 * The samples are at kSpeechRate until resample() brings them to Wave::kRate, so steps timed in
 * seconds or hertz belong after it.
 */
#include "sound/Speech.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <vector>

#include "sound/Synth.h"

extern char** environ;

namespace assetgen::sound {

namespace {

constexpr int kSpeechRate = 22050;

uint32_t little32(const std::string& bytes, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
  return v;
}

// espeak-ng streams a 16-bit mono WAV whose data size is left open: the samples run to the end.
Wave decodeWav(const std::string& bytes) {
  const size_t data = bytes.find("data");
  // The length test comes before little32, which reads up to byte 27 without a check of its own.
  if (bytes.compare(0, 4, "RIFF") != 0 || data == std::string::npos || bytes.size() < 44 ||
      little32(bytes, 24) != kSpeechRate) {
    throw std::runtime_error("espeak-ng gave no 22050 Hz WAV");
  }
  // Skips the four letters of the tag and the four-byte size; a tag at 36 puts the first sample at
  // 44.
  const size_t start = data + 8;
  Wave wave = Wave::ofFrames((bytes.size() - start) / 2);
  for (size_t i = 0; i < wave.size(); ++i) {
    int16_t s = 0;
    std::memcpy(&s, bytes.data() + start + 2 * i, 2);
    wave[i] = static_cast<float>(s) / 32768.0f;
  }
  return wave;
}

// Drops the silence espeak-ng leaves around the words.
Wave trimmed(const Wave& wave) {
  size_t first = 0;
  size_t last = wave.size();
  while (first < last && std::abs(wave[first]) < 0.01f) ++first;
  while (last > first && std::abs(wave[last - 1]) < 0.01f) --last;
  // If nothing reaches 0.01, first meets last and the result is empty, which say() reports as an
  // error.
  Wave out = Wave::ofFrames(last - first);
  std::copy(wave.samples().begin() + static_cast<long>(first),
            wave.samples().begin() + static_cast<long>(last), out.samples().begin());
  return out;
}

}  // namespace

std::string Speech::run(const std::string& text, const Voice& voice) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for espeak-ng");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  const std::string variant = "en-us+" + voice.variant;
  const std::string pitch = std::to_string(voice.pitch);
  const std::string speed = std::to_string(voice.speed);
  // The words come from our own table; they are passed as one argument, never through a shell.
  std::vector<std::string> args{"espeak-ng", "-z", "-v",  variant,    "-p",
                                pitch,       "-s", speed, "--stdout", text};
  // argv points into the strings of args, so args must stay unchanged until the spawn.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "espeak-ng", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent still holds a write end, read() would never see the end of the stream.
  close(pipeFds[1]);
  std::string out;
  char buffer[16384];
  ssize_t n = 0;
  while (rc == 0 && (n = read(pipeFds[0], buffer, sizeof buffer)) > 0) out.append(buffer, n);
  close(pipeFds[0]);
  // The wait comes after the pipe is drained, because a child blocked on a full pipe would never
  // exit.
  int status = 0;
  if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status)) {
    throw std::runtime_error("espeak-ng failed for \"" + text +
                             "\" (install it with scripts/install-deps.sh)");
  }
  return out;
}

Wave Speech::say(const std::string& text, const Voice& voice) {
  Wave words = trimmed(decodeWav(run(text, voice)));
  if (words.size() == 0) throw std::runtime_error("espeak-ng said nothing for \"" + text + "\"");
  Wave child = resample(words, voice.childlike, kSpeechRate);
  filter(child, Biquad::Type::HighPass, 140);
  // A touch of brightness where a child's voice carries.
  Biquad(Biquad::Type::Peak, 3200, 1.0, 4).process(child);
  return fades(child, 0.004, 0.03);
}

}  // namespace assetgen::sound
