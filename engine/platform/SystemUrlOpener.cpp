/*
 * Opens a link by starting a separate program, or through window.open in the browser. Native
 * builds keep the process id of each started opener in children_ until Reap finds it ended; Open
 * reaps before each start, so finished openers do not pile up.
 */
#include "engine/platform/SystemUrlOpener.h"

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;
#endif

namespace engine {

SystemUrlOpener::SystemUrlOpener(std::string program) : program_(std::move(program)) {}

// Collects without waiting, so an opener still running is left to go on.
SystemUrlOpener::~SystemUrlOpener() { Reap(); }

#ifdef __EMSCRIPTEN__

void SystemUrlOpener::Open(const std::string& url) {
  EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
}

void SystemUrlOpener::Reap() {}

#else

void SystemUrlOpener::Open(const std::string& url) {
  Reap();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The opener's chatter does not belong in the game's output.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  // argv takes pointers to writable characters, so the strings are copied.
  std::string program = program_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself instead of relying on errno.
  int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    Log::Error("Could not start " + program_ + " to open a link: " + std::strerror(error));
    return;
  }
  children_.push_back(static_cast<int>(pid));
}

void SystemUrlOpener::Reap() {
  std::erase_if(children_, [](int pid) {
    int status = 0;
    pid_t result = waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
    return result != 0;  // finished, or not ours to wait for any more
  });
}

#endif

}  // namespace engine
