// process_timer: how long whole commands take, from spawning the process to
// reaping it, taken turn about.
//
//   process_timer [--runs N] [--warmup N] -- COMMAND... [-- COMMAND...]... -- REFERENCE...
//
// Runs every command N times (after N warm-up rounds that are not counted),
// one after the other in each round and starting each round with the next
// command, so that none always runs first or always after the same one's
// writes. Prints each command's median, fastest and slowest run, and the
// ratio of each median to the last command's. A command that fails stops
// the timing.
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "process_timer: %s\n", message.c_str());
  std::exit(1);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Command {
  std::vector<char*> argv;  // ends with nullptr
  std::string name;
  std::vector<double> milliseconds;
};

double RunOnce(const Command& command) {
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  const int spawned =
      ::posix_spawn(&pid, command.argv[0], nullptr, nullptr, command.argv.data(), environ);
  if (spawned != 0) Fail("cannot start " + command.name + ": " + std::strerror(spawned));
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) Fail("lost " + command.name);
  const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) Fail(command.name + " failed");
  return elapsed;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 200, warmup = 10;
  int i = 1;
  for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
    const std::string option = argv[i];
    if ((option == "--runs" || option == "--warmup") && i + 1 < argc) {
      (option == "--runs" ? runs : warmup) = std::atoi(argv[++i]);
    } else {
      Fail("unknown option " + option);
    }
  }
  std::vector<Command> commands;
  while (i < argc && std::strcmp(argv[i], "--") == 0) {
    Command command;
    for (++i; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
      command.argv.push_back(argv[i]);
      // Printed by file names alone: the folders are the script's.
      const std::string word = argv[i];
      command.name += (command.name.empty() ? "" : " ") + word.substr(word.rfind('/') + 1);
    }
    command.argv.push_back(nullptr);
    commands.push_back(std::move(command));
  }
  const bool empty = std::any_of(commands.begin(), commands.end(),
                                 [](const Command& command) { return command.argv.size() < 2; });
  if (commands.size() < 2 || empty || runs < 1 || warmup < 0) {
    Fail("usage: process_timer [--runs N] [--warmup N] -- COMMAND... -- REFERENCE...");
  }

  const std::size_t count = commands.size();
  for (int round = 0; round < warmup + runs; ++round) {
    for (std::size_t turn = 0; turn < count; ++turn) {
      Command& command = commands[(static_cast<std::size_t>(round) + turn) % count];
      const double elapsed = RunOnce(command);
      if (round >= warmup) command.milliseconds.push_back(elapsed);
    }
  }
  for (const Command& command : commands) {
    const auto [fastest, slowest] =
        std::minmax_element(command.milliseconds.begin(), command.milliseconds.end());
    std::printf("%-40s median %7.3f ms  (fastest %.3f, slowest %.3f, %d runs)\n",
                command.name.c_str(), Median(command.milliseconds), *fastest, *slowest, runs);
  }
  const double reference = Median(commands.back().milliseconds);
  for (std::size_t i = 0; i + 1 < count; ++i) {
    std::printf("ratio %.2fx  %s\n", Median(commands[i].milliseconds) / reference,
                commands[i].name.c_str());
  }
  return 0;
}
