/*
 * Starts the game program as child processes and collects what each one leaves behind. runGames
 * first starts every child with its two output streams sent to files, then waits for them in order
 * and reads the files, so the runs overlap but the results keep the order of the arguments.
 * runGame is the same path with a single run.
 */
#include "tests/app/GameProgram.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

// POSIX leaves it to the program to declare this variable; it hands the children this process's
// environment.
extern char** environ;

namespace app::testing {

std::string readFile(const std::filesystem::path& path) {
  // Binary mode keeps the bytes as written. A file that cannot be opened gives an empty string,
  // not an error.
  std::ifstream stream(path, std::ios::binary);
  std::stringstream text;
  text << stream.rdbuf();
  return text.str();
}

std::filesystem::path scratch(const std::string& name) {
  // The process id keeps test processes running side by side apart; within one process the names
  // themselves must differ.
  return std::filesystem::path(::testing::TempDir()) / ("dimlight-driver-" + std::to_string(::getpid()) + "-" + name);
}

GameRun runGame(std::vector<std::string> arguments) { return runGames({std::move(arguments)}).front(); }

std::vector<GameRun> runGames(std::vector<std::vector<std::string>> runs) {
  struct Child {
    pid_t pid = 0;
    std::filesystem::path outputFile;
    std::filesystem::path errorFile;
  };
  std::vector<Child> children;
  for (std::size_t index = 0; index < runs.size(); ++index) {
    Child child{0, scratch("stdout-" + std::to_string(index) + ".txt"),
                scratch("stderr-" + std::to_string(index) + ".txt")};
    std::vector<std::string>& arguments = runs[index];
    arguments.insert(arguments.begin(), DIMLIGHT_EXECUTABLE);
    std::vector<char*> argv;
    // argv points into the strings of runs, so they must not change until the spawn call has
    // returned. The null after them ends the list.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Files instead of pipes: a child with much to say never blocks while the parent waits for
    // another one.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, child.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, child.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // A child that could not be started keeps pid 0, is not waited for, and leaves exitCode at -1.
    if (posix_spawn(&child.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) child.pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    children.push_back(std::move(child));
  }
  std::vector<GameRun> results;
  for (const Child& child : children) {
    GameRun run;
    if (child.pid != 0) {
      int status = 0;
      waitpid(child.pid, &status, 0);
      // Death by a signal becomes 128 plus its number, as shells report it: signal 9 gives 137.
      run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    run.output = readFile(child.outputFile);
    run.errors = readFile(child.errorFile);
    std::filesystem::remove(child.outputFile);
    std::filesystem::remove(child.errorFile);
    results.push_back(std::move(run));
  }
  return results;
}

}  // namespace app::testing
